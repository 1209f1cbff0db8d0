// Opens every screen and state the gallery shows, in both languages at the window sizes
// people use, and looks at what a reader would see: text cut off, text too faint for its
// background, widgets laid over each other and anything pushed past the window's sides.

#include <algorithm>
#include <cmath>
#include <map>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "data/storage_service.h"
#include "gallery.h"
#include "gallery_support.h"
#include "main.h"
#include "platform/preferences_store.h"
#include "presentation/frame/navigation_stack.h"
#include "presentation/frame/overlay.h"
#include "presentation/frame/screen_widget.h"

namespace tessaro {
namespace {

struct WindowSize {
    int width;
    int height;
};

// An entry is built afresh for each pair of size and language, 4 x 2 = 8 windows, so one more size
// costs two more windows per entry.
constexpr WindowSize kSizes[] = {{600, 900}, {1005, 800}, {1280, 800}, {1920, 1080}};
constexpr const char *kLanguages[] = {"en", "ar"};

void settle()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The pieces of a text that a line can never break inside: Qt wraps at the same
// opportunities (spaces, after a hyphen or a slash, ...).
QStringList unbreakableRuns(const QString &text)
{
    // "a well-known word" gives "a", "well-", "known" and "word". The end of the text is a
    // boundary too, so the last run is added inside the loop; an empty text gives an empty list.
    QStringList runs;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        // The space that allows the break belongs to the run before it. It is trimmed because a
        // space at the end of a line needs no room.
        const QString run = text.mid(start, end - start).trimmed();
        if (!run.isEmpty()) runs << run;
        start = end;
    }
    return runs;
}

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor &c)
{
    // Turns a gamma-encoded channel in 0..1 into linear light, so 0.5 becomes about 0.21. The
    // three weights add up to 1, which puts black at 0 and white at 1.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Names a widget by its class and up to three object names, nearest first but printed outermost
// first, such as QLabel[card/title]. The walk ends at the enclosing screen and skips Qt's internal
// "qt_" names.
QString describe(const QWidget *w)
{
    QStringList path;
    for (const QWidget *p = w; p && !qobject_cast<const ScreenWidget *>(p); p = p->parentWidget()) {
        const QString name = p->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) path.prepend(name);
        if (path.size() == 3) break;
    }
    return QStringLiteral("%1[%2]").arg(QString::fromLatin1(w->metaObject()->className()), path.join(QLatin1Char('/')));
}

// Returns the plain text a widget paints, or an empty string when there is nothing to measure,
// which makes the cut and contrast checks pass the widget over.
QString shownText(const QWidget *w)
{
    // A label that shortens its own text says what it paints.
    if (const QVariant shown = w->property("shownText"); shown.isValid()) return shown.toString();
    if (auto *label = qobject_cast<const QLabel *>(w)) {
        // Rich text holds tags, so its raw width would say nothing about what is painted. AutoText
        // is decided by the same guess Qt makes.
        if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return QString();  // measured by its own layout; left to the overlap check
        return label->text();
    }
    if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
        // An icon-only tool button can carry a text that is not painted, so that text must not be
        // measured.
        auto *tool = qobject_cast<const QToolButton *>(w);
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return QString();
        return button->text();
    }
    return QString();
}

bool hasWords(const QString &text)
{
    // Leaves out texts made of symbols alone: "→" has no words, "3 →" does.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The widgets a layout of `parent` places, its nested layouts included.
void managedWidgets(QLayout *layout, QList<QWidget *> &out)
{
    // A parent without a layout adds nothing, so children positioned by hand are not compared with
    // each other. Spacers are neither widget nor layout and drop out below. Widgets from nested
    // layouts share the same parent, so their geometry() values can be compared directly.
    if (!layout) return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget())
            out.append(w);
        else if (QLayout *inner = item->layout())
            managedWidgets(inner, out);
    }
}

// Inside a sideways strip: a scroll area that may scroll horizontally.
bool inSidewaysStrip(const QWidget *w)
{
    // Starts at the parent, so the strip itself is still held to the window's sides. The viewport
    // test leaves out the area's own scroll bars, and the "sideways" property marks a strip whose
    // bar is switched off.
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p))
            if ((area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || area->property("sideways").toBool()) &&
                area->viewport()->isAncestorOf(w))
                return true;
    return false;
}

// Reads a window that is already shown and settled, and collects faults as text instead of
// asserting, so one run reports them together. It does not own the window, but it does move its
// vertical scroll bars and leaves them at 0.
class Audit {
public:
    Audit(QWidget *window, QString where) : _window(window), _where(std::move(where)) {}

    QStringList run()
    {
        // Under an open dialog only the dialog is read; the page behind it is dimmed on purpose.
        QWidget *root = _window;
        // With several dialogs open the last one found is read.
        for (auto *overlay : _window->findChildren<Overlay *>())
            if (overlay->isOpen() && overlay->isVisible()) root = overlay;
        const QList<QWidget *> all = root->findChildren<QWidget *>();
        for (QWidget *w : all) {
            // Tested against the window, so something hidden by a parent is skipped, as is a
            // widget squeezed to nothing, which has no pixels to judge.
            if (!w->isVisibleTo(_window) || w->width() <= 0 || w->height() <= 0) continue;
            _checkCut(w);
            _checkOverlap(w);
            _checkSides(w);
        }
        // Runs last because it scrolls the pages, while the checks above read positions as first
        // laid out.
        _checkContrast(all);
        return _faults;
    }

private:
    void _fault(const QString &kind, const QWidget *w, const QString &detail)
    {
        // The four texts are filled in by one call, so a "%1" inside a label's own text is not
        // taken for a placeholder. A fault begins like "en 600x900 cut QLabel[card/title]:".
        _faults.append(QStringLiteral("%1 %2 %3: %4").arg(_where, kind, describe(w), detail));
    }

    void _checkCut(QWidget *w)
    {
        const QString text = shownText(w);
        if (text.trimmed().isEmpty()) return;
        if (auto *label = qobject_cast<QLabel *>(w)) {
            const QRect box = label->contentsRect();
            // The margin lies on both sides and the indent on one: 200 px with margin 4 and indent
            // 10 leaves 200 - 8 - 10 = 182. A negative indent, QLabel's default, counts as none.
            const int inner = box.width() - 2 * std::max(0, label->margin()) - std::max(0, label->indent());
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height() + 1)
                    _fault(QStringLiteral("cut"), w,
                           QStringLiteral("\"%1\" needs %2 px of height, has %3")
                               .arg(text.left(60))
                               .arg(label->heightForWidth(label->width()))
                               .arg(label->height()));
                // The height can be enough while one long word is still wider than the label, so
                // the words are measured on their own. The first that does not fit is reported and
                // the rest are skipped.
                const QFontMetrics metrics(label->font());
                for (const QString &word : unbreakableRuns(text))
                    if (metrics.horizontalAdvance(word) > inner + 1) {
                        _fault(QStringLiteral("cut"), w, QStringLiteral("\"%1\" broken inside a word").arg(word));
                        break;
                    }
            } else if (const int needed = label->fontMetrics().horizontalAdvance(text); needed > inner + 1) {
                // What is shown must fit; a label that shortens its own text with "…" passes.
                _fault(QStringLiteral("cut"), w, QStringLiteral("\"%1\" needs %2 px, has %3").arg(text.left(60)).arg(needed).arg(inner));
            }
            return;
        }
        // Labels have returned by now. For a button the size hint covers icon and padding as well
        // as the text, so the whole hint has to fit, with 1 px to spare for rounding.
        if (w->sizeHint().width() > w->width() + 1)
            _fault(QStringLiteral("cut"), w,
                   QStringLiteral("\"%1\" needs %2 px, has %3").arg(text.left(60)).arg(w->sizeHint().width()).arg(w->width()));
    }

    void _checkOverlap(QWidget *parent)
    {
        QList<QWidget *> placed;
        managedWidgets(parent->layout(), placed);
        // A hidden widget stays in its layout with the geometry it last had, which could seem to
        // cover a visible neighbour.
        placed.erase(std::remove_if(placed.begin(), placed.end(),
                                    [&](QWidget *c) { return !c->isVisibleTo(_window) || c->width() <= 0 || c->height() <= 0; }),
                     placed.end());
        for (int i = 0; i < placed.size(); ++i)
            for (int j = i + 1; j < placed.size(); ++j) {
                // Each pair is looked at once, and an overlap 1 px wide or high is allowed. Two
                // 100x40 buttons at x 0 and 95 share 5x40 px and are reported.
                const QRect shared = placed[i]->geometry().intersected(placed[j]->geometry());
                if (shared.width() > 1 && shared.height() > 1)
                    _fault(QStringLiteral("overlap"), placed[i],
                           QStringLiteral("lies %1x%2 px over %3").arg(shared.width()).arg(shared.height()).arg(describe(placed[j])));
            }
    }

    void _checkSides(QWidget *w)
    {
        if (inSidewaysStrip(w)) return;
        // QRect::right() is left + width - 1, so a widget filling a 600 px window ends at 599 and
        // passes the test below.
        const QRect box(w->mapTo(_window, QPoint(0, 0)), w->size());
        if (box.left() >= 0 && box.right() < _window->width()) return;
        // Only the outermost widget that sticks out.
        if (QWidget *p = w->parentWidget(); p && p != _window) {
            // If the parent already sticks out, this widget adds no fault, so one container that
            // is too wide does not bring a report for everything inside it.
            const QRect parentBox(p->mapTo(_window, QPoint(0, 0)), p->size());
            if (parentBox.left() < 0 || parentBox.right() >= _window->width()) return;
        }
        _fault(QStringLiteral("outside"), w,
               QStringLiteral("spans x %1..%2 of a %3 px window").arg(box.left()).arg(box.right()).arg(_window->width()));
    }

    // Text colour against what is painted behind it, read from the picture the user sees.
    // Every page is scrolled through so that text below the fold is looked at too.
    void _checkContrast(const QList<QWidget *> &all)
    {
        // Disabled widgets are left out, as their text is faint on purpose, and so are texts
        // without a letter or digit.
        QList<QWidget *> texts;
        for (QWidget *w : all)
            if (w->isVisibleTo(_window) && w->isEnabled() && w->width() > 0 && hasWords(shownText(w))) texts.append(w);
        QList<QScrollBar *> bars;
        for (auto *area : _window->findChildren<QAbstractScrollArea *>())
            if (area->isVisibleTo(_window) && area->verticalScrollBar()->maximum() > 0) bars.append(area->verticalScrollBar());
        QSet<QWidget *> done;
        for (int step = 0;; ++step) {
            bool moved = false;
            for (QScrollBar *bar : bars) {
                // Moves by a page less 40 px so that neighbouring views overlap, and by at least 1
                // px. A page step of 600 and a maximum of 1000 give 0, 560 and 1000; the step
                // after that moves nothing and ends the loop.
                const int value = std::min(bar->maximum(), step * std::max(1, bar->pageStep() - 40));
                moved |= value != bar->value() || step == 0;
                bar->setValue(value);
            }
            // The first picture is taken even when there is no bar to move, so a page that fits
            // the window is still read once.
            if (step > 0 && !moved) break;
            settle();
            // The picture is indexed with widget coordinates below, which holds at a device pixel
            // ratio of 1.
            const QImage shot = _window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (QWidget *w : texts) {
                if (done.contains(w)) continue;
                const QRect box(w->mapTo(_window, QPoint(0, 0)), w->size());
                const QRect seen = box.intersected(_visibleArea(w));
                // Judged once its whole height is in view (or a good part of a tall one): the
                // edge of a scroll area leaves only the antialiased rims of cut glyphs.
                if (seen.height() < std::min(box.height(), 120) || seen.width() < 4) continue;
                // Partly scrolled out of a sideways strip: read once the strip is scrolled to it.
                if (inSidewaysStrip(w) && seen.width() < box.width()) continue;
                // A text is judged in the first view that shows enough of it: a 20 px label needs
                // all 20 px, a 300 px one needs 120. One that does not get that far is left
                // without a verdict, and no fault is reported for it.
                done.insert(w);
                _judgeContrast(w, shot, seen);
            }
            // Bounds the loop if the bars keep moving, for instance because a page grows as it is
            // scrolled.
            if (step > 200) break;
        }
        for (QScrollBar *bar : bars) bar->setValue(0);
    }

    QRect _visibleArea(const QWidget *w) const
    {
        // Parents clip their children, so what can be seen is the window cut down by each parent
        // in turn. The result may be empty. A sibling lying on top is not taken into account.
        QRect area = _window->rect();
        for (const QWidget *p = w->parentWidget(); p && p != _window; p = p->parentWidget())
            area &= QRect(p->mapTo(_window, QPoint(0, 0)), p->size());
        return area;
    }

    void _judgeContrast(QWidget *w, const QImage &shot, const QRect &seen)
    {
        // The background is the commonest colour; the text's is the one furthest from it.
        struct Bin {
            int count = 0;
            // Sums of the exact channel values, so the background comes out as the average of its
            // pixels rather than as the rounded key.
            qint64 r = 0, g = 0, b = 0;
        };
        std::map<QRgb, Bin> bins;
        for (int y = seen.top(); y <= seen.bottom(); ++y)
            for (int x = seen.left(); x <= seen.right(); ++x) {
                const QRgb px = shot.pixel(x, y);
                // Keeps the top five bits of each channel, so near shades such as #FFFFFF and
                // #FAFAFA share a bin and a slight gradient still counts as one background.
                Bin &bin = bins[px & 0xF8F8F8];
                ++bin.count;
                bin.r += qRed(px);
                bin.g += qGreen(px);
                bin.b += qBlue(px);
            }
        // Needs at least one pixel in `seen`: the result of max_element is used unchecked and its
        // count is a divisor.
        const Bin &top = std::max_element(bins.begin(), bins.end(), [](auto &a, auto &b) {
                             return a.second.count < b.second.count;
                         })->second;
        const QColor background(int(top.r / top.count), int(top.g / top.count), int(top.b / top.count));
        QColor declared = w->palette().color(QPalette::Active, w->foregroundRole());
        double best = 1.0;
        QColor inked = background;
        bool declaredSeen = false;
        for (int y = seen.top(); y <= seen.bottom(); ++y)
            for (int x = seen.left(); x <= seen.right(); ++x) {
                const QColor c(shot.pixel(x, y));
                // Summed over the three channels, so for a declared #202020 the pixel #272727 (21)
                // counts as seen and #282828 (24) does not.
                if (std::abs(c.red() - declared.red()) + std::abs(c.green() - declared.green()) + std::abs(c.blue() - declared.blue()) < 24)
                    declaredSeen = true;
                const double r = contrast(c, background);
                if (r > best) {
                    best = r;
                    inked = c;
                }
            }
        // The declared colour is preferred once it is found in the picture, because the smoothed
        // edges of thin glyphs blend into the background. If it is not found, the text is painted
        // in some other colour, and the pixel furthest from the background stands for it.
        const QColor text = declaredSeen ? declared : inked;
        const double ratio = contrast(text, background);
        const QFontInfo info(w->font());
        // Size and weight must both be reached: 30 px text in a regular weight still needs 4.5.
        const bool large = info.pixelSize() >= 18 && w->font().weight() >= QFont::DemiBold;
        const double needed = large ? 3.0 : 4.5;
        // The allowance matches the two decimals in the message: 4.496 would print as 4.50 and
        // passes, 4.494 prints as 4.49 and fails.
        if (ratio + 0.005 < needed)
            _fault(QStringLiteral("contrast"), w,
                   QStringLiteral("\"%1\" %2 on %3 is %4:1, needs %5:1")
                       .arg(shownText(w).left(40), text.name(), background.name())
                       .arg(ratio, 0, 'f', 2)
                       .arg(needed, 0, 'f', 1));
    }

    QWidget *_window;
    QString _where;
    QStringList _faults;
};

class ScreenLayoutTest : public ::testing::TestWithParam<std::string> {
protected:
    static void SetUpTestSuite()
    {
        StorageService::useStore(std::make_unique<MemoryPreferencesStore>());
        AppTheme::apply(*qApp);
    }
    static void TearDownTestSuite()
    {
        StorageService::useStore(nullptr);
        AppLocale::setLocale(QStringLiteral("en"));
        applyApplicationLocale();
    }
};

TEST_P(ScreenLayoutTest, EveryTextReadsWholeAndEveryWidgetKeepsItsPlace)
{
    const auto &entries = gallery::entries();
    const auto entry = std::find_if(entries.begin(), entries.end(), [](const gallery::Entry &e) { return e.name.toStdString() == GetParam(); });
    ASSERT_NE(entry, entries.end());
    QStringList faults;
    for (const char *language : kLanguages) {
        for (const WindowSize size : kSizes) {
            // The locale is set before the session and the screen are made, so their texts and
            // direction come out in this language from the start.
            AppLocale::setLocale(QString::fromLatin1(language));
            applyApplicationLocale();
            gallery::resetDeterminism();
            const auto session = gallery::demoSession();
            gallery::Context context{*session};

            auto *window = new QWidget;
            window->setLayoutDirection(AppLocale::layoutDirection());
            auto *layout = new QVBoxLayout(window);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *stack = new NavigationStack(window);
            layout->addWidget(stack);
            stack->push(new gallery::PlainScreen);
            QWidget *made = entry->make(context);
            if (auto *screen = qobject_cast<ScreenWidget *>(made))
                stack->push(screen);
            else
                stack->push(new gallery::PlainScreen(made));
            window->resize(size.width, size.height);
            window->show();
            settle();
            if (entry->afterShow) {
                entry->afterShow(made);
                settle();
            }
            Audit audit(window, QStringLiteral("%1 %2x%3").arg(QString::fromLatin1(language)).arg(size.width).arg(size.height));
            faults += audit.run();
            // Deleted while the session that the context refers to is still alive. No assertion
            // between the creation and this line can return early, so the plain pointer does not
            // leak.
            delete window;
            settle();
        }
    }
    // Reported after all eight windows have been read, one failure per fault, so a fault in one
    // size does not hide those in the others.
    for (const QString &fault : faults) ADD_FAILURE() << GetParam() << ' ' << fault.toStdString();
}

// GoogleTest calls this while it registers the tests, before SetUpTestSuite, so listing the
// entries must work without the store or the theme being set up.
std::vector<std::string> galleryNames()
{
    std::vector<std::string> names;
    for (const gallery::Entry &e : gallery::entries()) names.push_back(e.name.toStdString());
    return names;
}

// The entry's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gallery, ScreenLayoutTest, ::testing::ValuesIn(galleryNames()),
                         [](const ::testing::TestParamInfo<std::string> &info) { return info.param; });

}  // namespace
}  // namespace tessaro
