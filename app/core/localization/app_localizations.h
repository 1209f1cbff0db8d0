#pragma once

#include <QObject>
#include <QString>

namespace tessaro {

// Tells listeners that the current language changed (the root rebuilds on it).
class AppLocaleNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void localeChanged(const QString &languageCode);
};

// The process-wide language and the small two-language text table. Screens either
// look a key up with tr() or choose between their own English and Arabic literals
// with isArabic().
class AppLocale {
public:
    AppLocale() = delete;

    // The current language code; "en" until start-up sets it.
    [[nodiscard]] static QString currentLocale();
    // Any code is accepted; listeners hear of it only when it differs from the old one.
    static void setLocale(const QString &languageCode);
    [[nodiscard]] static bool isArabic();
    // "ar" becomes "en", anything else becomes "ar". Stores nothing.
    static void toggleLanguage();
    // The text of `key` in the current language, else in English, else the key itself.
    [[nodiscard]] static QString tr(const QString &key);

    [[nodiscard]] static AppLocaleNotifier *notifier();

    // The table, for tests: every key in table order, and a lookup in one language.
    [[nodiscard]] static QStringList keys();
    [[nodiscard]] static QString text(const QString &languageCode, const QString &key);

    // Right-to-left for Arabic; the whole frame follows it.
    [[nodiscard]] static Qt::LayoutDirection layoutDirection();
};

// Picks the literal for the current language: ar when Arabic, else en.
[[nodiscard]] inline QString pick(const QString &en, const QString &ar) { return AppLocale::isArabic() ? ar : en; }
[[nodiscard]] inline QString pick(const char *en, const char *ar)
{
    return AppLocale::isArabic() ? QString::fromUtf8(ar) : QString::fromUtf8(en);
}

// What the language switch says to a screen reader: the language it switches to, named
// in both languages so that either listener understands it.
[[nodiscard]] inline QString languageButtonName()
{
    return pick("Switch language to Arabic (العربية)", "تغيير اللغة إلى الإنجليزية (English)");
}

// Computed numbers are written with Western digits in both languages; Arabic-Indic
// digits appear only where a fixed text already has them.
[[nodiscard]] inline QString formatNumber(long long value) { return QString::number(value); }

// The forms of one counted phrase, each with %1 where the number goes (a form may leave
// the number out, as Arabic does for one and two). English has one and other; Arabic
// has one, two, few (3 to 10), many (11 to 99) and other (0, 100 and up), counted by the
// last two digits as Arabic grammar does.
struct CountedForms {
    const char *enOne;
    const char *enOther;
    const char *arOne;
    const char *arTwo;
    const char *arFew;
    const char *arMany;
    const char *arOther;
};

// `count` with its noun in the form the current language asks for: "1 move", "2 moves",
// "حركة واحدة", "حركتان", "3 حركات", "11 حركة".
[[nodiscard]] QString countedText(long long count, const CountedForms &forms);

// Nouns that several screens count.
inline constexpr CountedForms kQuestionForms{"%1 question", "%1 questions", "مسألة واحدة", "مسألتان",
                                             "%1 مسائل",    "%1 مسألة",     "%1 مسألة"};
inline constexpr CountedForms kAnswerForms{"%1 answer", "%1 answers", "إجابة واحدة", "إجابتان",
                                           "%1 إجابات", "%1 إجابة",  "%1 إجابة"};

}  // namespace tessaro
