/*
 * Checks how the app looks up texts, switches language, announces changes and words counted nouns.
 * The tests pick a language through AppLocale's static calls and then read back texts, the current
 * locale or recorded signals. That language is shared state that outlives a test, so the fixture
 * puts English back after each of its tests, and the counted-text test, which has no fixture, does
 * it in its last statement.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/localization/app_localizations.h"

namespace tessaro {
namespace {

class AppLocaleTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early, so Arabic or a language without a table can't
    // leak into the next test.
    void TearDown() override { AppLocale::setLocale(QStringLiteral("en")); }
};

TEST_F(AppLocaleTest, LooksUpTextsWithFallbacks)
{
    struct Case {
        const char *language;
        const char *key;
        const char *expected;
    };
    const Case cases[] = {
        {"en", "champ_title", "TESSARO Grand Championship"},
        {"ar", "champ_title", "بطولة TESSARO الكبرى"},
        {"ar", "settings_title", "الإعدادات والملفات الشخصية"},
        {"en", "language", "Language / اللغة"},
        {"ar", "language", "اللغة / Language"},
        {"ar", "offline_status", "يعمل 100% بدون إنترنت (تطبيق محلي آمن)"},
        {"en", "lvl_10", "Level 10: Grand B (Championship Mastery)"},
        {"en", "practice_time_rec", "Recommended: 15-20 minutes daily"},
        // A key that is not in the table shows as itself, in both languages.
        {"en", "no_such_key", "no_such_key"},
        {"ar", "no_such_key", "no_such_key"},
        // A language without a table shows English.
        {"fr", "champ_title", "TESSARO Grand Championship"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.key);
        AppLocale::setLocale(QString::fromLatin1(c.language));
        // Language codes and keys are plain ASCII, but the expected texts hold Arabic and must be
        // decoded as UTF-8.
        EXPECT_EQ(AppLocale::tr(QString::fromLatin1(c.key)), QString::fromUtf8(c.expected));
    }
}

TEST_F(AppLocaleTest, BothLanguagesHoldEveryKeyWithText)
{
    const QStringList keys = AppLocale::keys();
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first(), QStringLiteral("app_title"));
    // The set drops duplicates, so equal sizes prove that no key is listed twice.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        const QString en = AppLocale::text(QStringLiteral("en"), key);
        const QString ar = AppLocale::text(QStringLiteral("ar"), key);
        EXPECT_FALSE(en.isEmpty());
        EXPECT_FALSE(ar.isEmpty());
        // A missing key comes back as itself, which is not empty, so the emptiness check alone
        // would let it pass.
        EXPECT_NE(en, key) << "English text missing";
        // Only the brand name is the same in both languages.
        if (key != QLatin1String("app_title")) {
            EXPECT_NE(en, ar);
        }
    }
}

TEST_F(AppLocaleTest, ToggleAndArabicFlag)
{
    struct Case {
        const char *from;
        const char *to;
    };
    // Toggling is not a plain swap: from "fr" or an empty code, which don't count as Arabic, it
    // goes to Arabic.
    const Case cases[] = {{"en", "ar"}, {"ar", "en"}, {"fr", "ar"}, {"", "ar"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        AppLocale::setLocale(QString::fromLatin1(c.from));
        EXPECT_EQ(AppLocale::isArabic(), QString::fromLatin1(c.from) == QLatin1String("ar"));
        AppLocale::toggleLanguage();
        EXPECT_EQ(AppLocale::currentLocale(), QString::fromLatin1(c.to));
    }
    AppLocale::setLocale(QStringLiteral("en"));
    AppLocale::toggleLanguage();
    AppLocale::toggleLanguage();
    EXPECT_EQ(AppLocale::currentLocale(), QStringLiteral("en"));
}

TEST_F(AppLocaleTest, ListenersHearOnlyRealChanges)
{
    // Sets the starting language before the spy exists, so the spy records only what follows.
    AppLocale::setLocale(QStringLiteral("en"));
    QSignalSpy spy(AppLocale::notifier(), &AppLocaleNotifier::localeChanged);
    AppLocale::setLocale(QStringLiteral("en"));
    EXPECT_EQ(spy.count(), 0);
    AppLocale::setLocale(QStringLiteral("ar"));
    // Must stop here on failure, since the next line reads the first recorded signal.
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("ar"));
}

}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {

TEST(CountedTextTest, EachLanguageCountsWithItsOwnForms)
{
    // The forms are English one and other, then Arabic one, two, few, many and other. The Arabic
    // texts for one and two carry no %1, so the number itself is not shown.
    const CountedForms moves{"%1 move", "%1 moves", "حركة واحدة", "حركتان", "%1 حركات", "%1 حركة", "%1 حركة"};
    struct Case {
        const char *language;
        long long count;
        const char *expected;
    };
    // Arabic goes by the last two digits: 103 ends in 03 and takes the form of 3 to 10, while 111
    // ends in 11 and takes that of 11 to 99. But 102 does not take the dual of 2.
    const Case cases[] = {
        {"en", 0, "0 moves"},  {"en", 1, "1 move"},       {"en", 2, "2 moves"},       {"en", 11, "11 moves"},
        {"ar", 0, "0 حركة"},   {"ar", 1, "حركة واحدة"},   {"ar", 2, "حركتان"},        {"ar", 3, "3 حركات"},
        {"ar", 10, "10 حركات"}, {"ar", 11, "11 حركة"},     {"ar", 99, "99 حركة"},      {"ar", 100, "100 حركة"},
        {"ar", 102, "102 حركة"}, {"ar", 103, "103 حركات"}, {"ar", 111, "111 حركة"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.count));
        AppLocale::setLocale(QString::fromLatin1(c.language));
        EXPECT_EQ(countedText(c.count, moves), QString::fromUtf8(c.expected));
    }
    AppLocale::setLocale(QStringLiteral("en"));
}

}  // namespace
}  // namespace tessaro
