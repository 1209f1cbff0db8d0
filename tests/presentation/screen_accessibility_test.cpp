// Every screen the gallery registers, in both languages, as a screen reader meets it:
// each control a person can act on carries a spoken name, and whatever reacts to a
// pointer press can also be pressed through the accessibility interface and reached
// with Tab.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include "gallery.h"
#include "gallery_support.h"
#include "main.h"
#include "support/app_test_fixture.h"

namespace tessaro {
namespace {

struct Case {
    std::size_t entry;
    const char *language;
};

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (std::size_t i = 0; i < gallery::entries().size(); ++i)
        for (const char *language : {"en", "ar"}) cases.push_back({i, language});
    return cases;
}

// A name a reader can speak: at least one letter or digit, in either script.
bool isSpoken(const QString &name)
{
    static const QRegularExpression spoken(QStringLiteral("[A-Za-z\\x{0600}-\\x{06FF}0-9]"));
    return name.contains(spoken);
}

QStringList actionsOf(QAccessibleInterface *iface)
{
    QStringList actions;
    if (QAccessibleActionInterface *action = iface->actionInterface())
        for (const QString &name : action->actionNames())
            if (name != QAccessibleActionInterface::setFocusAction()) actions << name;
    return actions;
}

bool isControl(QAccessibleInterface *iface)
{
    switch (iface->role()) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ListItem:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::Link:
        return true;
    default:
        // A value a reader can raise or lower (a scroll bar, the soroban) is a control too.
        return iface->valueInterface() != nullptr || !actionsOf(iface).isEmpty();
    }
}

QString describe(QAccessibleInterface *iface)
{
    QString where;
    if (QObject *object = iface->object()) {
        where = QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty()) where += QLatin1Char('#') + object->objectName();
        for (QObject *p = object->parent(); p; p = p->parent())
            if (!p->objectName().isEmpty()) {
                where += QStringLiteral(" in ") + p->objectName();
                break;
            }
    }
    return where + QStringLiteral(" (role %1, name \"%2\")").arg(int(iface->role())).arg(iface->text(QAccessible::Name));
}

void collectUnnamed(QAccessibleInterface *iface, QStringList &out, int depth = 0)
{
    if (!iface || !iface->isValid() || depth > 60) return;
    if (iface->state().invisible) return;
    if (isControl(iface) && !isSpoken(iface->text(QAccessible::Name))) out << describe(iface);
    for (int i = 0; i < iface->childCount(); ++i) collectUnnamed(iface->child(i), out, depth + 1);
}

// Widgets that show a pointing hand react to a press; each must offer the same press to
// assistive technology and to the keyboard.
void collectPointerOnly(QWidget *root, QStringList &out)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // A disabled control (a choice while the next puzzle is dealt) cannot be pressed by anyone.
        if (!w->isVisible() || !w->isEnabled() || !w->testAttribute(Qt::WA_SetCursor) ||
            w->cursor().shape() != Qt::PointingHandCursor)
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        const QStringList actions = iface ? actionsOf(iface) : QStringList();
        const bool pressable = actions.contains(QAccessibleActionInterface::pressAction()) ||
                               actions.contains(QAccessibleActionInterface::toggleAction());
        if (!pressable) out << QStringLiteral("no press action: ") + (iface ? describe(iface) : w->objectName());
        if (!(w->focusPolicy() & Qt::TabFocus))
            out << QStringLiteral("not reachable with Tab: ") + (iface ? describe(iface) : w->objectName());
    }
}

// Whatever Tab stops at must say what it is: a stop on an unnamed filler (a bare scroll
// area, a container) leaves a screen-reader user lost.
void collectUnnamedTabStops(QWidget *root, QStringList &out)
{
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        // The parts Qt builds into a control (a scroll area's viewport) are reached through it.
        if (w->focusProxy()) continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || !isSpoken(iface->text(QAccessible::Name)))
            out << QStringLiteral("unnamed Tab stop: ") + (iface ? describe(iface) : w->objectName());
    }
}

class ScreenAccessibilityTest : public testing::AppTest, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override
    {
        clock::setNowForTesting({});
        applyLocale("en");
        testing::AppTest::TearDown();
    }

    static void applyLocale(const char *language)
    {
        AppLocale::setLocale(QString::fromLatin1(language));
        applyApplicationLocale();
    }
};

TEST_P(ScreenAccessibilityTest, everyControlHasASpokenNameAndEveryPressableWidgetAPressAction)
{
    const gallery::Entry &entry = gallery::entries()[GetParam().entry];
    applyLocale(GetParam().language);
    gallery::resetDeterminism();
    const auto session = gallery::demoSession();
    gallery::Context context{*session};
    std::unique_ptr<QWidget> window(gallery::showEntry(entry, context, QSize(1280, 800)));

    QStringList unnamed;
    collectUnnamed(QAccessible::queryAccessibleInterface(window.get()), unnamed);
    EXPECT_TRUE(unnamed.isEmpty()) << "controls without a spoken name:\n  "
                                   << unnamed.join(QStringLiteral("\n  ")).toStdString();

    QStringList unnamedStops;
    collectUnnamedTabStops(window.get(), unnamedStops);
    EXPECT_TRUE(unnamedStops.isEmpty()) << unnamedStops.join(QStringLiteral("\n  ")).toStdString();

    QStringList pointerOnly;
    collectPointerOnly(window.get(), pointerOnly);
    EXPECT_TRUE(pointerOnly.isEmpty()) << pointerOnly.join(QStringLiteral("\n  ")).toStdString();

    window.reset();
    gallery::settle();
}

INSTANTIATE_TEST_SUITE_P(GalleryScreens, ScreenAccessibilityTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             return gallery::entries()[info.param.entry].name.toStdString() + "_" +
                                    info.param.language;
                         });

}  // namespace
}  // namespace tessaro
