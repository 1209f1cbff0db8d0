// The flash anzan trainer in the gallery: its settings, a number on the stage, the sum
// being typed and a judged round with the adaptive speed on.

#include <QLineEdit>
#include <QPushButton>

#include "data/storage_service.h"
#include "gallery.h"
#include "presentation/screens/training/flash_anzan_screen.h"
#include "presentation/frame/toggle_switch.h"

namespace tessaro::gallery {
namespace {

// A clock that stands still unless an entry moves it, so pictures never depend on timing.
FlashInstant &galleryNow()
{
    static FlashInstant now{};
    return now;
}

QWidget *makeFlash(Context &context)
{
    FlashAnzanScreen::rememberedOptions() = {};
    FlashAnzanScreen::rememberedOptions().settings = flashPresetSettings(FlashPreset::advanced);
    // The session keeps what an earlier picture chose; every picture starts from the same.
    context.session.setFlashPresets(FlashAnzanScreen::optionsText(FlashAnzanScreen::rememberedOptions()));
    return new FlashAnzanScreen(
        context.session, [](const FlashSettings &) { return std::vector<std::int64_t>{48, -17, 63, 25, -9, 71, 30}; },
        [] { return galleryNow(); });
}

void click(QWidget *screen, const char *name)
{
    if (auto *button = screen->findChild<QAbstractButton *>(QString::fromLatin1(name))) button->click();
}

void flashing(QWidget *screen)
{
    auto *flash = static_cast<FlashAnzanScreen *>(screen);
    click(screen, "flash_start_button");
    galleryNow() = flash->playback()->showAt(1);
    flash->advanceFlash();
}

void answering(QWidget *screen)
{
    auto *flash = static_cast<FlashAnzanScreen *>(screen);
    click(screen, "flash_start_button");
    while (flash->phase() == FlashAnzanScreen::Phase::flashing) {
        galleryNow() = flash->playback()->nextChangeAt();
        flash->advanceFlash();
    }
    if (auto *field = screen->findChild<QLineEdit *>(QStringLiteral("flash_answer"))) field->setText(QStringLiteral("21"));
}

void judged(QWidget *screen)
{
    click(screen, "flash_adaptive");
    answering(screen);
    if (auto *field = screen->findChild<QLineEdit *>(QStringLiteral("flash_answer"))) field->setText(QStringLiteral("201"));
    click(screen, "flash_check_button");
}

const Registrar registrar{
    Entry{QStringLiteral("flash_anzan"), makeFlash},
    Entry{QStringLiteral("flash_anzan_flashing"), makeFlash, flashing},
    Entry{QStringLiteral("flash_anzan_answering"), makeFlash, answering},
    Entry{QStringLiteral("flash_anzan_judged"), makeFlash, judged},
};

}  // namespace
}  // namespace tessaro::gallery
