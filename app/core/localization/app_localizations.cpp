/*
 * Holds the process-wide language code and answers text lookups from a compiled-in English and
 * Arabic table. The raw entries are converted once, on the first lookup, into one hash per
 * language plus an ordered key list, and later lookups only read them. A language change stores
 * the new code first and then signals it through a single notifier, so listeners that look texts
 * up again already get the new language. Lookups fall back from the requested language to English
 * and then to the key itself. Counted phrases bypass the table: their forms come from the caller,
 * and only the choice of form depends on the language.
 */
#include "core/localization/app_localizations.h"

#include <QHash>

namespace tessaro {

namespace {

// One row of the source table. Plain pointers to literals let the whole array be constexpr;
// table() makes the QString copies. Since a row is filled by position, the order key, English,
// Arabic matters: swapped texts would still compile and show the wrong language.
struct TextEntry {
    const char *key;
    const char *en;
    const char *ar;
};

// Both languages share every key, in this order.
constexpr TextEntry kTexts[] = {
    {"app_title", "TESSARO Lumora", "TESSARO Lumora"},
    {"app_tagline", "Train the Mind. Master the Numbers.", "درّب العقل.. وأتقن الأرقام"},
    {"nav_dashboard", "Home", "الرئيسية"},
    {"nav_learn", "Learn", "تعلّم"},
    {"nav_training", "Training", "التدريب"},
    {"nav_activities", "Activities", "الأنشطة والألعاب"},
    {"nav_exams", "Exams", "مركز الامتحانات"},
    {"nav_championship", "Championship", "البطولة"},
    {"nav_parent_mode", "Teacher Guide", "دليل المعلم"},
    {"nav_achievements", "Achievements", "الإنجازات والنجوم"},
    {"nav_settings", "Settings", "الإعدادات"},
    {"continue_learning", "Continue Learning", "تابع التعلّم"},
    {"todays_training", "Today's Training", "تدريب اليوم"},
    {"my_progress", "My Progress", "تقدّمي"},
    {"free_abacus", "Free Abacus Practice", "العداد الحر"},
    {"mental_math", "Mental Math", "الحساب الذهني"},
    {"quick_start", "Quick Start", "بداية سريعة"},
    {"daily_streak", "Daily Streak", "أيام الحماس المتتالية"},
    {"stars_earned", "Stars", "النجوم المكتسبة"},
    {"total_mastery", "Total Mastery", "الإتقان الكلي"},
    {"super_training", "Super Training (Pro)", "التدريب الخارق (المحترف)"},
    {"student_mode", "Student Mode", "وضع الطالب"},
    {"teacher_mode", "Teacher Mode", "وضع المعلم"},
    {"child_age_badge", "Ages 5-12", "من 5 إلى 12 سنة"},
    {"reset_abacus", "Reset (Zero)", "تصفير العداد"},
    {"upper_bead", "Upper Bead (5)", "الخرزة العلوية (5)"},
    {"lower_bead", "Lower Bead (1)", "الخرزة السفلية (1)"},
    {"reckoning_beam", "Reckoning Beam", "العارضة الوسطى"},
    {"active_value", "Current Value", "القيمة الحالية"},
    {"finger_thumb", "Thumb: pushes lower beads up", "الإبهام: يرفع الخرزات السفلية"},
    {"finger_index", "Index finger: moves the upper bead and lowers lower beads",
     "السبابة: تحرّك الخرزة العلوية وتُنزل الخرزات السفلية"},
    {"pinch_in", "Pinch In", "ضمّ الإصبعين"},
    {"pinch_out", "Pinch Out", "فتح الإصبعين"},
    {"step_explain", "1. Concept Explanation", "1. شرح الفكرة"},
    {"step_demonstrate", "2. Demonstration", "2. العرض العملي"},
    {"step_guided", "3. Guided Practice", "3. التدريب الموجّه"},
    {"step_independent", "4. Independent Practice", "4. التدريب المستقل"},
    {"step_speed", "5. Speed Drill", "5. تمرين السرعة"},
    {"step_test", "6. Quick Test", "6. اختبار قصير"},
    {"step_mastered", "Mastered!", "تم الإتقان بنجاح!"},
    {"start_lesson", "Start Lesson", "ابدأ الدرس"},
    {"next_step", "Next Step", "الخطوة التالية"},
    {"check_answer", "Check Answer", "تحقق من الإجابة"},
    {"correct_celebration", "Brilliant! Great move!", "رائع وممتاز! حركة دقيقة!"},
    {"try_again", "Almost there! Let's try together.", "أحسنت المحاولة! لنجرب الحركة معًا خطوة بخطوة."},
    {"show_hint", "Show Hint", "أظهر التلميح"},
    {"lesson_accuracy", "Accuracy: %1% (%2 of %3 drills right)", "نسبة الحل: %1% (%2 صحيحة من %3)"},
    {"lesson_not_mastered_heading", "Not Mastered Yet: Keep Going, Champion! 💪",
     "لم يكتمل الإتقان بعد: واصل يا بطل! 💪"},
    {"lesson_not_mastered_text",
     "This lesson is mastered at %1% or more. You are on your way: let's repeat the drills together!",
     "يُتقَن هذا الدرس بنسبة %1% أو أكثر. أنت على الطريق الصحيح: لنُعِد التدريب معًا!"},
    {"lesson_drills_left", "%1 drills are still waiting for an answer.", "عدد المسائل التي تنتظر الإجابة: %1."},
    {"not_mastered_title", "Not Mastered Yet", "لم يكتمل الإتقان بعد"},
    {"repeat_drills", "Repeat the Drills 🔁", "إعادة التدريب 🔁"},
    {"return_to_dashboard", "Return to Dashboard", "العودة للرئيسية"},
    {"right_answer_is", "The right answer is %1.", "الإجابة الصحيحة هي %1."},
    {"try_drill_again", "Try This Drill Again", "حاول حل المسألة مرة أخرى"},
    {"retry_correct", "That's it! Now you know how. 👍", "هكذا تمامًا! الآن عرفت الطريقة 👍"},
    {"no_demonstration_text",
     "This lesson builds on the example you already know: show its move on the abacus below, then start the "
     "child's guided practice.",
     "يبني هذا الدرس على مثال تعرفه: طبّق حركته على العداد أدناه، ثم ابدأ تدريب الطفل الموجه."},
    {"word_ready", "Word document ready ✅", "تم تجهيز ملف Word بنجاح ✅"},
    {"worksheet_saved_in", "Saved in: %1", "تم الحفظ في: %1"},
    {"worksheet_not_opened", "No program here could open it; open it from its folder.",
     "لا يوجد برنامج هنا يفتحه؛ افتحه من مجلده."},
    {"show_folder", "Show Folder", "عرض المجلد"},
    {"answer_was_shown", "The answer was shown, so this one is not counted. Try the next one! 👀",
     "عُرضت الإجابة، لذلك لا تُحتسب هذه المسألة. جرّب المسألة التالية! 👀"},
    {"lvl_1", "Level 1: Foundation", "المستوى 1: التأسيس"},
    {"lvl_1_desc", "Meet the soroban and form numbers 0 to 9.", "التعرّف على العداد وتكوين الأعداد من 0 إلى 9."},
    {"lvl_2", "Level 2: Direct Operations", "المستوى 2: العمليات المباشرة"},
    {"lvl_2_desc", "Add and subtract by moving beads directly.", "الجمع والطرح بتحريك الخرزات مباشرة."},
    {"lvl_3", "Level 3: Small Friends", "المستوى 3: الأصدقاء الصغار"},
    {"lvl_3_desc", "Use the partners of 5 to add and subtract.", "استخدام أصدقاء العدد 5 في الجمع والطرح."},
    {"lvl_4", "Level 4: Big Friends (Addition)", "المستوى 4: الأصدقاء الكبار (الجمع)"},
    {"lvl_4_desc", "Add with the partners of 10 and carry to the tens.",
     "الجمع باستخدام أصدقاء العدد 10 والانتقال إلى العشرات."},
    {"lvl_5", "Level 5: Big Friends (Subtraction)", "المستوى 5: الأصدقاء الكبار (الطرح)"},
    {"lvl_5_desc", "Subtract with the partners of 10 and borrow from the tens.",
     "الطرح باستخدام أصدقاء العدد 10 والاستلاف من العشرات."},
    {"lvl_6", "Level 6: Mixed Friends", "المستوى 6: العائلة المركبة"},
    {"lvl_6_desc", "Combine the partners of 5 and 10 in one move.", "الجمع بين أصدقاء 5 وأصدقاء 10 في حركة واحدة."},
    {"lvl_7", "Level 7: Speed & Multi-digit", "المستوى 7: السرعة والأرقام المتعددة"},
    {"lvl_7_desc", "Work quickly with numbers of several digits.", "الحساب السريع بأعداد من عدة منازل."},
    {"lvl_8", "Level 8: Mental Math (Anzan)", "المستوى 8: الحساب الذهني (أنزان)"},
    {"lvl_8_desc", "Picture the soroban and calculate in your head.", "تخيّل العداد والحساب في الذهن."},
    {"lvl_9", "Level 9: Grand A (Championship Prep)", "المستوى 9: المستوى الكبير أ (الاستعداد للبطولات)"},
    {"lvl_9_desc", "Long chains at competition pace.", "سلاسل طويلة بسرعة المسابقات."},
    {"lvl_10", "Level 10: Grand B (Championship Mastery)", "المستوى 10: المستوى الكبير ب (إتقان البطولات)"},
    {"lvl_10_desc", "Championship mastery with mental and abacus rounds.",
     "إتقان البطولات بجولات ذهنية وجولات على العداد."},
    {"teacher_guide_title", "Teacher Guide", "دليل المعلم"},
    {"what_to_say", "What to say to the child:", "ماذا تقول للطفل في هذا الدرس:"},
    {"finger_rules", "Finger Rules", "قواعد الأصابع"},
    {"how_to_verify", "How to Check Understanding", "كيف تتحقق من الفهم"},
    {"when_to_advance", "When to Move On", "متى ننتقل للدرس التالي"},
    {"common_mistakes", "Common Mistakes", "الأخطاء الشائعة"},
    {"recovery_plan", "Recovery Plan", "خطة علاجية"},
    {"weekly_plan", "Weekly Plan", "الخطة الأسبوعية"},
    {"daily_prescription", "What Should We Practice Today?", "ماذا نتدرّب اليوم؟"},
    {"practice_time_rec", "Recommended: 15-20 minutes daily", "المقترح: من 15 إلى 20 دقيقة يوميًا"},
    {"activities_title", "Lumora Activities & Games", "أنشطة وألعاب تنمية العقل"},
    {"act_number_games", "Number Games", "ألعاب الأرقام"},
    {"act_abacus_games", "Abacus Games", "ألعاب العداد"},
    {"act_mental_math", "Mental Math (Anzan)", "الحساب الذهني (أنزان)"},
    {"act_memory", "Memory Drills", "تمارين الذاكرة الفوتوغرافية"},
    {"act_speed", "Speed Challenges", "تحديات السرعة"},
    {"act_logic", "Logic & Patterns", "الأنماط والتفكير المنطقي"},
    {"exams_title", "Examination Center", "مركز الامتحانات والتقييم"},
    {"exam_lesson", "Lesson Test", "اختبار الدرس"},
    {"exam_skill", "Skill Mastery Test", "اختبار إتقان المهارة"},
    {"exam_level", "Level Final Exam", "الامتحان النهائي للمستوى"},
    {"exam_weekly", "Weekly Progress Exam", "امتحان التقدّم الأسبوعي"},
    {"exam_monthly", "Monthly Comprehensive Exam", "الامتحان الشهري الشامل"},
    {"exam_speed", "Speed Sprint Exam", "امتحان السرعة الخاطفة"},
    {"exam_mental", "Mental Math (Anzan) Exam", "امتحان الحساب الذهني (أنزان)"},
    {"exam_qualifier", "Competition Qualifier", "تصفيات المسابقة"},
    {"exam_championship", "Championship Simulation", "محاكاة البطولة"},
    {"official_attempt", "Official Proctored Attempt", "محاولة رسمية معتمدة"},
    {"practice_attempt", "Practice Warm-up Attempt", "محاولة تدريبية تمهيدية"},
    {"time_remaining", "Time Left", "الوقت المتبقي"},
    {"score", "Score", "النتيجة"},
    {"accuracy", "Accuracy", "الدقة"},
    {"speed", "Speed", "السرعة"},
    {"champ_title", "TESSARO Grand Championship", "بطولة TESSARO الكبرى"},
    {"champ_round_1", "Round 1: Qualification Sprint", "الجولة 1: تصفيات السرعة"},
    {"champ_round_2", "Round 2: Speed Matrix", "الجولة 2: مصفوفة العمليات"},
    {"champ_round_3", "Round 3: High-Accuracy Endurance", "الجولة 3: قوة التحمل والدقة"},
    {"champ_round_4", "Round 4: Mental Math Anzan", "الجولة 4: الحساب الذهني المتسارع"},
    {"champ_round_5", "Round 5: Flash Lightning Round", "الجولة 5: الأرقام الخاطفة (فلاش)"},
    {"champ_round_6", "Round 6: Grand Champion Final", "الجولة 6: الجولة الختامية للبطل"},
    {"leaderboard", "Leaderboard", "لوحة المتصدرين"},
    {"your_rank", "Your Rank", "ترتيبك الحالي"},
    {"personal_best", "Personal Best", "أفضل رقم شخصي"},
    {"settings_title", "Settings & Profiles", "الإعدادات والملفات الشخصية"},
    {"language", "Language / اللغة", "اللغة / Language"},
    {"sound_effects", "Audio & Sound Effects", "المؤثرات الصوتية"},
    {"voice_guidance", "Voice Guidance", "الإرشاد الصوتي"},
    {"profile_name", "Student Name", "اسم الطالب"},
    {"offline_status", "100% Offline Active (No Internet Required)", "يعمل 100% بدون إنترنت (تطبيق محلي آمن)"},
    // The soroban's names for assistive technology and its settings switch.
    {"soroban_name", "Soroban", "العداد"},
    {"soroban_keys_help",
     "Left and Right choose a rod, Up and Down add or take away one, a digit sets the rod, Delete clears it.",
     "السهمان الأيمن والأيسر لاختيار العمود، والسهمان الأعلى والأسفل لإضافة واحد أو طرحه، والرقم يضبط العمود، "
     "والحذف يصفّره."},
    {"rod_place_0", "Units rod", "عمود الآحاد"},
    {"rod_place_1", "Tens rod", "عمود العشرات"},
    {"rod_place_2", "Hundreds rod", "عمود المئات"},
    {"rod_place_3", "Thousands rod", "عمود الآلاف"},
    {"rod_place_4", "Ten thousands rod", "عمود عشرات الآلاف"},
    {"rod_place_5", "Hundred thousands rod", "عمود مئات الآلاف"},
    {"rod_place_6", "Millions rod", "عمود الملايين"},
    {"rod_place_7", "Ten millions rod", "عمود عشرات الملايين"},
    {"rod_place_8", "Hundred millions rod", "عمود مئات الملايين"},
    {"rod_numbered", "Rod %1", "العمود %1"},
    {"bead_animation", "Sliding Beads", "انزلاق الخرزات"},
};

// The searchable form of kTexts. Both hashes are built from the same rows and so hold the same
// keys.
struct Table {
    QHash<QString, QString> en;
    QHash<QString, QString> ar;
    // Kept apart from the hashes because QHash iterates in no dependable order, while keys()
    // promises the order of the table.
    QStringList keys;
};

// Gives access to the one converted table. It is const and lives until the program exits, so
// pointers into its hashes stay valid between calls.
const Table &table()
{
    // The lambda runs once, when control first passes here, and C++ makes threads that arrive
    // meanwhile wait for it to finish. Start-up therefore pays nothing for the conversion until
    // some text is looked up.
    static const Table t = [] {
        Table result;
        for (const auto &entry : kTexts) {
            // The literals are decoded as UTF-8, which the Arabic texts and the emoji need; a
            // Latin-1 conversion would garble them.
            const QString key = QString::fromUtf8(entry.key);
            result.keys.append(key);
            // insert() replaces an existing value, so if a key stood in two rows the later text
            // would win in both hashes, while the key list would hold the key twice.
            result.en.insert(key, QString::fromUtf8(entry.en));
            result.ar.insert(key, QString::fromUtf8(entry.ar));
        }
        return result;
    }();
    return t;
}

// The single stored language code, returned by reference so that setLocale() can assign to it. As
// a function-local static it is constructed on first use, which makes it usable even from the
// initializers of other globals.
QString &current()
{
    static QString code = QStringLiteral("en");
    return code;
}

// Maps a language code to its hash, or to null when the table has no such language. The match is
// exact and case-sensitive: "ar" finds Arabic, but "AR" and "ar_EG" do not. The pointer refers to
// the static table, so the caller must not delete it.
const QHash<QString, QString> *languageTable(const QString &code)
{
    if (code == QLatin1String("en")) return &table().en;
    if (code == QLatin1String("ar")) return &table().ar;
    return nullptr;
}

}  // namespace

QString AppLocale::currentLocale() { return current(); }

void AppLocale::setLocale(const QString &languageCode)
{
    // Setting the same code again stops here, so listeners do not rebuild for nothing.
    if (current() == languageCode) return;
    // Must come before the signal. Directly connected slots run inside the emit, and any that call
    // tr() or isArabic() would otherwise still see the old language.
    current() = languageCode;
    Q_EMIT notifier()->localeChanged(languageCode);
}

// Only the exact code "ar" counts as Arabic. Every other code, including one without a table such
// as "fr", takes the English branch in pick(), countedText() and layoutDirection(), which agrees
// with the English fallback in text().
bool AppLocale::isArabic() { return current() == QLatin1String("ar"); }

// Goes through setLocale(), so a toggle signals listeners like any other change. From "fr" it
// leads to "ar", and the next toggle leads to "en", not back to "fr".
void AppLocale::toggleLanguage() { setLocale(isArabic() ? QStringLiteral("en") : QStringLiteral("ar")); }

QString AppLocale::tr(const QString &key) { return text(current(), key); }

// Looks in the requested language first, then in English, and finally returns the key. It does not
// read the current language, so a caller can ask for either one without switching the interface.
QString AppLocale::text(const QString &languageCode, const QString &key)
{
    // A code without a table gives null here and goes straight on to the English lookup.
    if (const auto *language = languageTable(languageCode)) {
        if (const auto it = language->constFind(key); it != language->constEnd()) return *it;
    }
    // Reached when the language has no table or its table lacks the key. For "en" it repeats the
    // failed search, which changes nothing.
    if (const auto it = table().en.constFind(key); it != table().en.constEnd()) return *it;
    // An unknown key comes back unchanged, so a misspelt key shows up on screen as its own name
    // instead of as an empty label.
    return key;
}

QStringList AppLocale::keys() { return table().keys; }

// Every caller gets the same object, so a connection made anywhere hears each change. The static
// owns it and callers must not delete it. As a QObject it belongs to the thread that makes the
// first call, which decides where queued slots and events are handled.
AppLocaleNotifier *AppLocale::notifier()
{
    static AppLocaleNotifier instance;
    return &instance;
}

Qt::LayoutDirection AppLocale::layoutDirection() { return isArabic() ? Qt::RightToLeft : Qt::LeftToRight; }

// Chooses one form by language and count, then fills in the number if that form has a place for
// it. All forms the current language can reach must be non-null UTF-8 strings. With kQuestionForms
// in English, 1 gives "1 question" and 0 gives "0 questions".
QString countedText(long long count, const CountedForms &forms)
{
    const char *form = nullptr;
    if (!AppLocale::isArabic()) {
        // Only exactly 1 takes the singular; 0 and negative counts, -1 included, take the other
        // form.
        form = count == 1 ? forms.enOne : forms.enOther;
    } else {
        // The remainder is taken from the magnitude, because % keeps the sign in C++: -103 % 100
        // is -3, which would miss the ranges below, whereas 103 gives 3 and selects the few form.
        const long long lastTwo = (count < 0 ? -count : count) % 100;
        // One and two are compared with the whole count, not with its last two digits, because
        // those forms may leave the number out. So 101 and 102, whose remainders are 1 and 2, fall
        // through to the last form and keep their number. By remainder, 110 takes few, 111 takes
        // many, and 0, 100 and 200 take other.
        if (count == 1) form = forms.arOne;
        else if (count == 2) form = forms.arTwo;
        else if (lastTwo >= 3 && lastTwo <= 10) form = forms.arFew;
        else if (lastTwo >= 11) form = forms.arMany;
        else form = forms.arOther;
    }
    QString text = QString::fromUtf8(form);
    // arg() is called only when a placeholder exists, since Qt prints a warning when there is none
    // to replace. Forms such as the Arabic one and two are returned as they stand.
    return text.contains(QLatin1String("%1")) ? text.arg(formatNumber(count)) : text;
}

}  // namespace tessaro
