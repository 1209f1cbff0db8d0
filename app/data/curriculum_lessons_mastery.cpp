// Levels 7 to 10: multi-digit speed, mental calculation and the championship stages.

#include "data/curriculum_lessons.h"

namespace tessaro::curriculum_detail {

// Builds a fresh vector on each call, so a caller may change its copy without touching later
// results. In a demonstration step, startValue plus the signed rows has to equal resultValue. Here
// startValue already holds the first number, so rows carries only what follows: from 23, +45 gives
// 68 (tens 2+4, units 3+5), then -12 gives 56 (tens 6-1, units 8-2). No column carries or borrows,
// which is why the tens can go first. The sum and its result are also spelled out in both titles
// and descriptions, so all of these have to change together.
std::vector<LessonModel> speedLessons()
{
    // Designated initializers must follow the order in which the model declares its members, and a
    // member left out keeps its default. The second and third lessons rely on that by leaving out
    // demonstrationSteps. In the first lesson the outer brace is the list of steps and the inner
    // one its single step. The "l7_1" labels are comments, not data: the order in this list
    // decides which lesson is which, so inserting or moving an entry changes the place of those
    // after it. The 5-row practice chain runs 23, 68, 56, 87, 63.
    return {
        // l7_1
        {
            .titleAr = "الدرس 1: سلاسل الأرقام المزدوجة السريعة",
            .titleEn = "Lesson 1: Fast 2-Digit Chains",
            .subtitleAr = "حساب متواصل لأعداد من خانتين بـ 4 إلى 6 أسطر",
            .subtitleEn = "Continuous calculation of 2-digit numbers across 4-6 rows",
            .ruleType = RuleType::speedMultiDigit,
            .formulaLabel = "2-Digits x 5 Rows",
            .demonstrationSteps = {{
                .titleAr = "حساب 23 + 45 - 12",
                .titleEn = "Calculating 23 + 45 - 12",
                .descriptionAr = "نحسب العشرات أولاً ثم الآحاد بسرعة وانسيابية تامة. الناتج = 56.",
                .descriptionEn = "Calculate tens rod first, then units rod with rhythm. Result = 56.",
                .startValue = 23,
                .resultValue = 56,
                .rows = {45, -12},
            }},
            .teacherGuide = {
                .goalAr = "أن يحل الطفل سلاسل من أعداد بخانتين من 4 إلى 6 أسطر دون توقف: العشرات أولًا ثم الآحاد، سطرًا بعد سطر.",
                .goalEn = "Teach the child to work 2-digit chains of 4 to 6 rows without stopping: the tens first, then the units, row after row.",
                .childPhraseAr = "العدد الكبير مجرد عددين صغيرين متجاورين. العشرات أولًا ثم الآحاد بإيقاع واحد سلس: نقرة، نقرة، ثم السطر التالي!",
                .childPhraseEn = "A big number is just two small ones side by side. Tens first, then units, in one smooth beat: tap, tap, next row!",
                .fingerRuleAr = "نفّذ كل سطر من عمود العشرات إلى عمود الآحاد، بقواعد الأصابع نفسها على كل عمود: الإبهام للرفع، والسبابة للإنزال ولخرزة الـ 5.",
                .fingerRuleEn = "Work each row from the tens rod to the units rod, with the same finger rules on every rod: the thumb pushes up; the index finger pulls down and moves the 5-bead.",
                .practiceTaskAr = "أعطه سلاسل من 5 أسطر مثل 23 + 45 - 12 + 31 - 24 (الناتج 63)، واطلب منه المجموع بعد كل سطر.",
                .practiceTaskEn = "Give 5-row chains such as 23 + 45 - 12 + 31 - 24 (answer 63), and ask for the running total after each row.",
                .masteryCriterionAr = "عندما يحل سلاسل من 5 أسطر بأعداد من خانتين بدقة 90% وبإيقاع ثابت.",
                .masteryCriterionEn = "When the child solves 5-row 2-digit chains with 90% accuracy at a steady pace.",
                .commonMistakesAr = {"البدء بالآحاد قبل العشرات وفقدان المكان في السطر"},
                .commonMistakesEn = {"Working the units before the tens and losing the place in the row"},
                .drillTipAr = "ورقة عمل يومية من 10 سلاسل مع ساعة إيقاف؛ سجّل الزمن وحاول أن تحسّنه ببضع ثوانٍ.",
                .drillTipEn = "One worksheet of 10 chains a day with a stopwatch; write down the time and try to beat it by a few seconds.",
            },
        },
        // l7_2
        {
            .titleAr = "الدرس 2: الأعداد ثلاثية الخانات (المئات)",
            .titleEn = "Lesson 2: 3-Digit Numbers (Hundreds)",
            .subtitleAr = "الانتقال السلس عبر 3 أعمدة (المئات ← العشرات ← الآحاد)",
            .subtitleEn = "Seamless 3-rod flow (Hundreds -> Tens -> Units)",
            .ruleType = RuleType::speedMultiDigit,
            .formulaLabel = "3-Digits x 4 Rows",
            .teacherGuide = {
                .goalAr = "أن يجمع الطفل ويطرح أعدادًا من ثلاث خانات، منتقلًا بسلاسة من المئات إلى العشرات إلى الآحاد.",
                .goalEn = "Teach the child to add and take away 3-digit numbers, moving smoothly from the hundreds to the tens to the units.",
                .childPhraseAr = "الآن يسكن العدد في ثلاثة بيوت: المئات والعشرات والآحاد. زرها بالترتيب من اليسار إلى اليمين، ولا تتخطَّ أي بيت!",
                .childPhraseEn = "Now the number lives in three houses: hundreds, tens and units. Visit them in order, left to right, and never skip a house!",
                .fingerRuleAr = "كوّن المئات ثم العشرات ثم الآحاد في كل سطر؛ وتبقى قواعد الإبهام والسبابة نفسها على كل عمود.",
                .fingerRuleEn = "Set the hundreds, then the tens, then the units of each row; the thumb and index rules stay the same on every rod.",
                .practiceTaskAr = "أعطه سلاسل من 4 أسطر مثل 234 + 152 - 121 + 305 (الناتج 570)، واطلب منه المجموع بعد كل سطر.",
                .practiceTaskEn = "Give 4-row chains like 234 + 152 - 121 + 305 (answer 570), and ask for the running total after each row.",
                .masteryCriterionAr = "عندما يحل سلاسل من 4 أسطر بأعداد من ثلاث خانات بدقة 90% دون أن يضع رقمًا في العمود الخطأ.",
                .masteryCriterionEn = "When the child solves 4-row 3-digit chains with 90% accuracy without putting a digit on the wrong rod.",
                .commonMistakesAr = {"وضع رقم في العمود الخطأ، كوضع رقم العشرات في عمود الآحاد"},
                .commonMistakesEn = {"Putting a digit on the wrong rod, for example the tens digit on the units rod"},
                .drillTipAr = "قبل كل حصة، اقرأ خمسة أعداد من ثلاث خانات فيها أصفار، مثل 507 و360، وتأكد أن أعمدة الصفر بقيت فارغة.",
                .drillTipEn = "Before each session, read out five 3-digit numbers with zeros, such as 507 and 360, and check that the zero rods stay empty.",
            },
        },
        // l7_3
        {
            .titleAr = "الدرس 3: ضبط الإيقاع والتحكم في الوقت",
            .titleEn = "Lesson 3: Rhythm & Speed Control",
            .subtitleAr = "تثبيت السرعة تحت ضغط الوقت والمؤقت الصارم",
            .subtitleEn = "Locking speed under strict timer pressure",
            .ruleType = RuleType::speedMultiDigit,
            .formulaLabel = "Speed Sprint",
            .teacherGuide = {
                .goalAr = "أن يحافظ الطفل على إيقاع ثابت ومنتظم تحت ضغط المؤقت، لتزداد سرعته دون أن تقل دقته.",
                .goalEn = "Teach the child to keep a steady, even rhythm under a timer, so that speed grows without losing accuracy.",
                .childPhraseAr = "اليد السريعة يد هادئة. تحرّك على إيقاع ثابت مثل الطبل: سطر واحد في كل دقة!",
                .childPhraseEn = "Fast hands are calm hands. Move to a steady beat, like a drum: one row, one beat!",
                .fingerRuleAr = "أبقِ الإبهام والسبابة قريبين من الخرزات بين الحركات، واستخدم القلم لكتابة الناتج فقط.",
                .fingerRuleEn = "Keep the thumb and index finger close to the beads between moves, and use the pencil only to write the answer.",
                .practiceTaskAr = "نفّذ سباقًا لمدة دقيقتين بسلاسل من خانتين مع المؤقت؛ وإذا نزلت الدقة عن 90% فخفّف السرعة في الجولة التالية.",
                .practiceTaskEn = "Run a 2-minute sprint of 2-digit chains with the timer; if accuracy falls below 90%, slow the pace for the next round.",
                .masteryCriterionAr = "عندما ينهي السباق المؤقت بدقة 90% أو أكثر مرتين متتاليتين.",
                .masteryCriterionEn = "When the child finishes the timed sprint with 90% accuracy or better twice in a row.",
                .commonMistakesAr = {"التسرع في الأسطر الأولى ثم الوقوع في الأخطاء قرب النهاية"},
                .commonMistakesEn = {"Rushing the first rows and then making mistakes near the end"},
                .drillTipAr = "صفّق أو انقر إيقاعًا بطيئًا ودع الطفل ينفذ سطرًا مع كل دقة؛ واجعل الإيقاع أسرع قليلًا كل يوم.",
                .drillTipEn = "Clap or tap a slow beat and let the child move one row per beat; make the beat a little faster each day.",
            },
        },
    };
}

// The demonstration follows another convention than the one in speedLessons: startValue is 0 and
// the first number of the chain is itself a row, because the picture begins with an empty abacus.
// The totals run 0, 4, 9, 7, which matches resultValue and the answer in the practice task. Moving
// the 4 into startValue would also mean taking it out of rows, or it would be counted twice and
// the chain would end at 11. The chain appears again in the titles and in both practice tasks, and
// has to stay the same there.
std::vector<LessonModel> mentalLessons()
{
    // Teacher texts come in Ar and En pairs that must give the same numbers, while formulaLabel is
    // one string for both languages. The practice chain of the second lesson runs 25, 59, 43. In
    // the third lesson the 0.8 seconds stand in the label, the practice tasks and the mastery
    // criteria as plain text; no field of this table carries the duration as a number, so changing
    // the text alone changes only what is read. The three lessons go from pictured beads through
    // finger moves in the air to flashed numbers, and the later ones assume the skill before them.
    return {
        // l8_1
        {
            .titleAr = "الدرس 1: بناء صورة العداد الذهني",
            .titleEn = "Lesson 1: Constructing the Mental Soroban",
            .subtitleAr = "تخيل الخرزات الخضراء تتحرك في خيالك بسرعة الضوء",
            .subtitleEn = "Visualizing green beads moving in your imagination",
            .ruleType = RuleType::mentalAnzan,
            .formulaLabel = "Mental Visualization",
            .demonstrationSteps = {{
                .titleAr = "الحساب التخيلي: 4 + 5 - 2",
                .titleEn = "Mental Math: 4 + 5 - 2",
                .descriptionAr = "أغمض عينيك جزئيًا، تخيل رفع 4 خرزات، ثم إنزال الـ 5، ثم طرح 2. الناتج الذهني = 7.",
                .descriptionEn = "Picture 4 beads rising, 5 dropping, 2 subtracted. Mental image = 7.",
                .startValue = 0,
                .resultValue = 7,
                .rows = {4, 5, -2},
            }},
            .teacherGuide = {
                .goalAr = "أن يتخيل الطفل عداد السوروبان في ذهنه ويرى خرزاته تتحرك أثناء حل سلاسل من خانة واحدة.",
                .goalEn = "Teach the child to picture a soroban in the mind and see its beads move while solving single-digit chains.",
                .childPhraseAr = "أغمض عينيك وانظر إلى العداد الموجود في رأسك. هل ترى الخرزات الخضراء؟ الآن حرّكها بأفكارك!",
                .childPhraseEn = "Close your eyes and look at the abacus inside your head. Can you see the green beads? Now move them with your thoughts!",
                .fingerRuleAr = "دع الأصابع تؤدي حركات صغيرة فوق الطاولة بينما يتخيل الطفل كل خرزة: الإبهام للرفع والسبابة للإنزال، تمامًا كما على العداد الحقيقي.",
                .fingerRuleEn = "Let the fingers make small bead moves above the table as the child pictures each bead: thumb up, index down, just as on the real abacus.",
                .practiceTaskAr = "اقرأ 4 + 5 - 2 ببطء؛ يتخيل الطفل كل حركة وعيناه مغمضتان، ويقول الناتج 7، ثم يتحقق منه على العداد الحقيقي.",
                .practiceTaskEn = "Read out 4 + 5 - 2 slowly; the child pictures each move with closed eyes, says the answer 7, then checks it on the real abacus.",
                .masteryCriterionAr = "عندما يحل ذهنيًا سلاسل من 3 أسطر بأعداد من خانة واحدة بدقة 90%.",
                .masteryCriterionEn = "When the child solves 3-row single-digit chains in the mind with 90% accuracy.",
                .commonMistakesAr = {"العدّ على الأصابع بدل تخيل الخرزات"},
                .commonMistakesEn = {"Counting on the fingers instead of picturing the beads"},
                .drillTipAr = "اعرض عددًا على العداد لمدة ثانيتين ثم أخفه، واسأل الطفل: أي الخرزات كانت تلمس العارضة؟",
                .drillTipEn = "Show a number on the abacus for 2 seconds, hide it, and ask the child which beads were touching the beam.",
            },
        },
        // l8_2
        {
            .titleAr = "الدرس 2: حساب الهواء (Air Soroban) بخانتين",
            .titleEn = "Lesson 2: 2-Digit Air Soroban",
            .subtitleAr = "تحريك الأصابع في الهواء لحساب أعداد من خانتين ذهنيًا",
            .subtitleEn = "Fingering in the air for 2-digit mental chains",
            .ruleType = RuleType::mentalAnzan,
            .formulaLabel = "Air Soroban 2-Digits",
            .teacherGuide = {
                .goalAr = "أن يحل الطفل سلاسل بأعداد من خانتين بتحريك أصابعه في الهواء فوق عداد متخيَّل.",
                .goalEn = "Teach the child to solve 2-digit chains by moving the fingers in the air over an imagined abacus.",
                .childPhraseAr = "عدادك أصبح خفيًا الآن، لكن أصابعك ما زالت تعرف الطريق. حرّكها في الهواء وراقب الخرزات في ذهنك.",
                .childPhraseEn = "Your abacus is invisible now, but your fingers still know the way. Move them in the air and watch the beads in your mind.",
                .fingerRuleAr = "الأصابع نفسها كما على العداد الحقيقي ولكن في الهواء: الإبهام للرفع، والسبابة للإنزال ولخرزة الـ 5، والعشرات قبل الآحاد.",
                .fingerRuleEn = "The same fingers as on the real abacus, now moving in the air: the thumb pushes up, the index finger pulls down and moves the 5-bead; tens before units.",
                .practiceTaskAr = "اقرأ سلاسل من 3 أسطر بأعداد من خانتين مثل 25 + 34 - 16 (الناتج 43)، ودع الطفل يحلها بأصابع الهواء فقط.",
                .practiceTaskEn = "Read out 3-row 2-digit chains such as 25 + 34 - 16 (answer 43), and let the child solve them with air fingers only.",
                .masteryCriterionAr = "عندما يحل في الهواء سلاسل من 3 أسطر بأعداد من خانتين بدقة 90%.",
                .masteryCriterionEn = "When the child solves 3-row 2-digit chains in the air with 90% accuracy.",
                .commonMistakesAr = {"نسيان العشرات أثناء تخيل الآحاد"},
                .commonMistakesEn = {"Losing the tens while picturing the units"},
                .drillTipAr = "ابدأ كل حصة بخمس سلاسل هوائية، مع قول الطفل للمجموع بعد كل سطر بصوت عالٍ.",
                .drillTipEn = "Start every session with five air chains, the child saying each running total aloud.",
            },
        },
        // l8_3
        {
            .titleAr = "الدرس 3: الفلاش أنزان الخاطف (Flash Anzan)",
            .titleEn = "Lesson 3: Flash Anzan High Velocity",
            .subtitleAr = "ظهور الأرقام واختفاؤها في أجزاء من الثانية والتقاطها بالعين",
            .subtitleEn = "Sub-second flash numbers captured by eye & mind",
            .ruleType = RuleType::mentalAnzan,
            .formulaLabel = "Flash Speed (0.8s)",
            .teacherGuide = {
                .goalAr = "أن يجمع الطفل أعدادًا تظهر لأقل من ثانية، فيلتقط كل عدد بعينه ويضيفه على العداد الذهني.",
                .goalEn = "Teach the child to add numbers that flash for under a second, catching each with the eye and adding it on the mental abacus.",
                .childPhraseAr = "الأعداد خجولة وتهرب بسرعة! التقط كل عدد بعينيك وضعه مباشرة على العداد الذي في ذهنك.",
                .childPhraseEn = "The numbers are shy and run away fast! Catch each one with your eyes and drop it straight onto the abacus in your mind.",
                .fingerRuleAr = "اليدان مرتاحتان على الطاولة أو تتحركان بخفة في الهواء، والعمل كله على العداد الذهني.",
                .fingerRuleEn = "Hands rest on the table or move lightly in the air; the work happens on the abacus in the mind.",
                .practiceTaskAr = "اعرض 4 أعداد من خانة واحدة لمدة 0.8 ثانية لكل عدد واطلب المجموع؛ وانتقل إلى أعداد من خانتين بعد 9 إجابات صحيحة من 10.",
                .practiceTaskEn = "Flash 4 single-digit numbers at 0.8 seconds each and ask for the total; move on to 2-digit numbers after 9 right answers out of 10.",
                .masteryCriterionAr = "عندما يجمع 5 أعداد خاطفة تظهر لمدة 0.8 ثانية لكل منها بدقة 90%.",
                .masteryCriterionEn = "When the child adds 5 flashed numbers at 0.8 seconds each with 90% accuracy.",
                .commonMistakesAr = {"محاولة حفظ كل الأعداد وجمعها في النهاية، بدل إضافة كل عدد لحظة ظهوره"},
                .commonMistakesEn = {"Trying to remember every number and add them at the end, instead of adding each one as it appears"},
                .drillTipAr = "استخدم بطاقات الأعداد في البيت: اعرض كل بطاقة نحو ثانية واحدة، وقلّل الزمن كلما ازدادت ثقة الطفل.",
                .drillTipEn = "Use flash cards at home: show each card for about one second, and shorten the time as the child grows surer.",
            },
        },
    };
}

// The demonstration starts at 0 and its rows give 256, 627, 499 and 842. The rows are chosen such
// that columns interact: 5+7 in the tens carries into the hundreds, 627-128 borrows in both the
// units and the tens, and 499+343 carries twice. That is the very move the common mistakes warn
// about, a carry lost between tens and hundreds, so replacement numbers should keep at least one
// such carry. The result is quoted in both descriptions as well and has to follow any change to
// rows.
std::vector<LessonModel> grandSpeedLessons()
{
    // Both lessons use RuleType::grandMastery, and so do those in championshipLessons, so the rule
    // type alone does not tell levels 9 and 10 apart. The 50 problems of the second lesson are
    // repeated in its subtitles, label, goals, child phrases, practice tasks and drill tips; its
    // halves of 25 in the practice tasks and mastery criteria depend on that number. With 10
    // problems added each week from 30, the drill reaches 50 in its third week (30, 40, 50). A new
    // session length has to be carried through all of these texts in both languages.
    return {
        // l9_1
        {
            .titleAr = "الدرس 1: سباق البرق الذهني (3 خانات)",
            .titleEn = "Lesson 1: Lightning Mental Sprint (3-Digits)",
            .subtitleAr = "أعداد ثلاثية ورباعية الخانات بـ 8 أسطر متتابعة",
            .subtitleEn = "3-4 digit numbers across 8 consecutive rows",
            .ruleType = RuleType::grandMastery,
            .formulaLabel = "3-Digits x 8 Rows",
            .demonstrationSteps = {{
                .titleAr = "حساب السلسلة الكبرى",
                .titleEn = "Grand Chain Calculation",
                .descriptionAr = "معالجة فورية للأرقام بسرعة لا تتجاوز ثانية واحدة لكل رقم. الناتج = 842.",
                .descriptionEn = "Instantaneous number processing at under 1 second per row. Result = 842.",
                .startValue = 0,
                .resultValue = 842,
                .rows = {256, 371, -128, 343},
            }},
            .teacherGuide = {
                .goalAr = "أن يحل الطفل بسرعة سلاسل من 8 أسطر بأعداد من ثلاث وأربع خانات، مع بقاء كل عمود واضحًا في ذهنه.",
                .goalEn = "Teach the child to solve 8-row chains of 3- and 4-digit numbers at speed, keeping every rod clear in the mind.",
                .childPhraseAr = "أنت الآن حاسب بسرعة البرق! أبقِ كل عمود مضيئًا في ذهنك ودع كل سطر يأتي كموجة.",
                .childPhraseEn = "You are a lightning calculator now! Keep every rod bright in your mind and let each row roll in like a wave.",
                .fingerRuleAr = "على العداد نفّذ كل سطر من أعلى خانة نزولًا إلى الآحاد، وفي الحساب الذهني حافظ على حركات الأصابع الصغيرة نفسها في الهواء.",
                .fingerRuleEn = "On the abacus, work each row from the highest rod down to the units; in the mind, keep the same small finger moves in the air.",
                .practiceTaskAr = "نفّذ سلاسل من 8 أسطر بأعداد من ثلاث خانات، على العداد أولًا ثم ذهنيًا، بهدف ثانية واحدة تقريبًا لكل سطر.",
                .practiceTaskEn = "Run 8-row 3-digit chains, first on the abacus and then in the mind, aiming at about one second per row.",
                .masteryCriterionAr = "عندما يحل سلاسل من 8 أسطر بأعداد من ثلاث خانات بدقة 90% وبنحو ثانية واحدة لكل سطر.",
                .masteryCriterionEn = "When the child solves 8-row 3-digit chains with 90% accuracy at about one second per row.",
                .commonMistakesAr = {"نسيان الترحيل بين العشرات والمئات عند السرعة العالية"},
                .commonMistakesEn = {"Dropping a carry between the tens and the hundreds at high speed"},
                .drillTipAr = "سلاسل الاستماع: اقرأ الأعداد بصوت عالٍ وبإيقاع ثابت بينما يستمع الطفل دون أن يراها، ثم يذكر المجموع.",
                .drillTipEn = "Listening chains: read the numbers aloud at a steady pace while the child listens without seeing them, then gives the total.",
            },
        },
        // l9_2
        {
            .titleAr = "الدرس 2: قوة التحمل والتركيز الماراثوني",
            .titleEn = "Lesson 2: Concentration & Endurance Marathon",
            .subtitleAr = "حل 50 مسألة متتالية بدون أي تراجع في الدقة أو السرعة",
            .subtitleEn = "Solving 50 consecutive problems without fatigue",
            .ruleType = RuleType::grandMastery,
            .formulaLabel = "Marathon 50 Questions",
            .teacherGuide = {
                .goalAr = "أن يبني الطفل تركيزه ليحل 50 مسألة متتالية دون أن تتراجع دقته أو سرعته.",
                .goalEn = "Build the child's focus so that 50 problems in a row are solved with no drop in accuracy or speed.",
                .childPhraseAr = "عدّاء الماراثون يحافظ على خطوة هادئة ومنتظمة. تنفّس، حُل، ثم التالية، حتى المسألة رقم 50!",
                .childPhraseEn = "A marathon runner keeps a calm, even pace. Breathe, solve, next one, all the way to number 50!",
                .fingerRuleAr = "أبقِ يدك مرتخية وقواعد الأصابع نفسها من أول مسألة إلى آخرها، وهزّ يدك برفق لإراحتها عند منتصف الطريق.",
                .fingerRuleEn = "Keep a relaxed hand and the same finger rules from the first problem to the last; shake the hand loose at the halfway mark.",
                .practiceTaskAr = "نفّذ حصة من 50 مسألة وسجّل دقة أول 25 مسألة ودقة آخر 25 مسألة كلًّا على حدة.",
                .practiceTaskEn = "Run a 50-problem session and note the accuracy of the first 25 and of the last 25 problems separately.",
                .masteryCriterionAr = "عندما تكون دقة آخر 25 مسألة مثل دقة أول 25، وتبلغ دقة الحصة كلها 90% أو أكثر.",
                .masteryCriterionEn = "When the last 25 problems are as accurate as the first 25, and the whole session reaches 90% or better.",
                .commonMistakesAr = {"الإسراع قرب النهاية والوقوع في أخطاء السهو"},
                .commonMistakesEn = {"Speeding up near the end and making careless mistakes"},
                .drillTipAr = "أضف 10 مسائل إلى الحصة كل أسبوع، من 30 حتى 50، مع استراحة قصيرة لشرب الماء في المنتصف.",
                .drillTipEn = "Add 10 problems to the session each week, from 30 up to 50, with a short water break in the middle.",
            },
        },
    };
}

std::vector<LessonModel> championshipLessons()
{
    // The mock final comes first and the showcase last, since the closing lesson asks the child to
    // explain the rules and then solve a mixed set at the same 95%. That second lesson has no
    // demonstrationSteps, so whoever shows a lesson has to cope with one that brings only its
    // texts and teacher guide. The lists commonMistakesAr and commonMistakesEn are separate and
    // nothing ties their entries together: an entry added to one needs its translation at the same
    // position in the other.
    return {
        // l10_1
        {
            .titleAr = "الدرس 1: اختبار نهائي بطولة العالم",
            .titleEn = "Lesson 1: World Grand Finals",
            .subtitleAr = "مزيج شامل من جميع القواعد والحساب الذهني والسرعة الفائقة",
            .subtitleEn = "Comprehensive grand mix of all rules, mental math, and sprint sets",
            .ruleType = RuleType::grandMastery,
            .formulaLabel = "Championship Grand Mix",
            .demonstrationSteps = {{
                .titleAr = "الحساب النهائي للبطل",
                .titleEn = "Grand Champion Final Sprint",
                .descriptionAr = "إنجاز 50 مسألة في 3 دقائق بدقة 95% فما فوق. الناتج = 9999.",
                .descriptionEn = "Completing 50 questions in 3 minutes with 95%+ accuracy. Result = 9999.",
                .startValue = 0,
                .resultValue = 9999,
                .rows = {4567, 5432},
            }},
            .teacherGuide = {
                .goalAr = "أن يستعد الطفل لجولة بطولة كاملة تجمع كل القواعد والسلاسل الذهنية ومجموعات السرعة.",
                .goalEn = "Prepare the child for a full championship round that mixes every rule, mental chains and speed sets.",
                .childPhraseAr = "هذا هو النهائي! أنت تعرف كل القواعد. ابقَ هادئًا، وثق بالعداد الذي في ذهنك، واستمتع بالسباق.",
                .childPhraseEn = "This is the final! You already know every rule. Stay calm, trust the abacus in your mind and enjoy the race.",
                .fingerRuleAr = "كل عمود وكل قاعدة دون تفكير: الإبهام للرفع، والسبابة للإنزال ولخرزة الـ 5، والقرص للأعداد من 6 إلى 9.",
                .fingerRuleEn = "Every rod, every rule, without thinking: the thumb pushes up, the index finger pulls down and moves the 5-bead, and pinches handle 6 to 9.",
                .practiceTaskAr = "نفّذ نهائيًا تجريبيًا كاملًا: 50 مسألة مختلطة في 3 دقائق، بعضها على العداد وبعضها ذهنيًا.",
                .practiceTaskEn = "Run a full mock final: 50 mixed questions in 3 minutes, some on the abacus and some in the mind.",
                .masteryCriterionAr = "عندما يبلغ الطفل دقة 95% في النهائي التجريبي ذي الدقائق الثلاث.",
                .masteryCriterionEn = "When the child reaches 95% accuracy in the 3-minute mock final.",
                .commonMistakesAr = {"التوقف والارتباك بعد إجابة خاطئة بدل الانتقال إلى المسألة التالية"},
                .commonMistakesEn = {"Freezing after one wrong answer instead of moving on to the next question"},
                .drillTipAr = "نظّم بطولة تجريبية واحدة كل أسبوع، بإشارة بدء وجرس نهاية، واحتفلا بكل رقم قياسي جديد.",
                .drillTipEn = "Hold one mock championship a week, with a start signal and a finish bell, and celebrate every new best score.",
            },
        },
        // l10_2
        {
            .titleAr = "الدرس 2: وسام التاج الذهبي وأستاذ Lumora",
            .titleEn = "Lesson 2: Grand Master Lumora Crown",
            .subtitleAr = "تتويج الطالب بمرتبة خبير الحساب الذهني العالمي واستعراض الإنجازات",
            .subtitleEn = "Crowning the student with the Grand Master Crown & achievements showcase",
            .ruleType = RuleType::grandMastery,
            .formulaLabel = "Grand Master Crown",
            .teacherGuide = {
                .goalAr = "أن نحتفل برحلة الطفل ونتأكد من أن كل مهارة، من الحركات المباشرة إلى الفلاش أنزان، ثابتة عند مستوى الإتقان.",
                .goalEn = "Celebrate the child's journey and confirm that every skill, from direct moves to flash anzan, is held at mastery level.",
                .childPhraseAr = "بدأت بعداد نائم على الصفر، وأصبحت الآن أستاذًا كبيرًا! أرِ الجميع ما يستطيع عقلك فعله.",
                .childPhraseEn = "You started with a sleeping abacus at zero, and now you are a Grand Master! Show everyone what your mind can do.",
                .fingerRuleAr = "دع الطفل يشرح قواعد الأصابع كما يفعل المعلم: الإبهام للرفع، والسبابة للإنزال، وخرزة الـ 5 بالسبابة، وحركتا القرص.",
                .fingerRuleEn = "Let the child show the finger rules as a teacher would: thumb up, index down, the 5-bead with the index, and both pinches.",
                .practiceTaskAr = "نظّم عرضًا صغيرًا: يشرح الطفل قاعدة واحدة من كل مستوى، ثم يحل مجموعة مختلطة من 50 مسألة.",
                .practiceTaskEn = "Hold a small showcase: the child explains one rule from each level, then solves a mixed set of 50 questions.",
                .masteryCriterionAr = "عندما يجتاز المجموعة المختلطة بدقة 95% أو أكثر ويستطيع شرح كل قاعدة بكلماته الخاصة.",
                .masteryCriterionEn = "When the child passes the mixed set with 95% accuracy or better and can explain every rule in their own words.",
                .commonMistakesAr = {"إهمال مراجعة القواعد الأولى لأنها تبدو سهلة جدًا"},
                .commonMistakesEn = {"Skipping the review of early rules because they feel too easy"},
                .drillTipAr = "اطلب من الطفل أن يعلّم أحد أفراد الأسرة قاعدة واحدة كل أسبوع؛ فالتعليم يبقي كل مهارة حاضرة.",
                .drillTipEn = "Ask the child to teach one rule to a family member each week; teaching keeps every skill fresh.",
            },
        },
    };
}

}  // namespace tessaro::curriculum_detail
