#include "presentation/screens/worksheets/saved_file_bar.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

#include "core/localization/app_localizations.h"
#include "core/theme/app_theme.h"
#include "platform/file_opener.h"
#include "presentation/frame/glyph_icon.h"
#include "presentation/frame/message_bar.h"

namespace tessaro {

QString pathForMessage(const QString &path)
{
    QString shown = QDir::toNativeSeparators(path);
    const QChar separator = QDir::separator();
    shown.replace(separator, QString(separator) + QChar(0x200B));
    return QChar(0x2066) + shown + QChar(0x2069);
}

void showSavedFileBar(QWidget *screen, const QString &path, const QString &headline)
{
    // The file is written: that is the success. Opening it is a convenience, and a
    // machine without a program for the type still has the file where the bar says.
    QString reason;
    const bool opened = FileOpener::current()->open(path, &reason);
    QString text = headline + QLatin1Char('\n') +
                   AppLocale::tr(QStringLiteral("worksheet_saved_in")).arg(pathForMessage(path));
    if (!opened) text += QLatin1Char('\n') + AppLocale::tr(QStringLiteral("worksheet_not_opened"));
    // Long enough to read the place and reach the button.
    MessageBar *bar = MessageBar::showMessage(screen, text, AppTheme::success, std::chrono::milliseconds(8000));
    auto *row = qobject_cast<QBoxLayout *>(bar->layout());
    if (!row) return;
    row->insertWidget(0, new GlyphIcon(QStringLiteral("✔"), Qt::white, 20, bar), 0, Qt::AlignVCenter);
    auto *show = new QPushButton(AppLocale::tr(QStringLiteral("show_folder")), bar);
    show->setObjectName(QStringLiteral("show_folder_button"));
    show->setCursor(Qt::PointingHandCursor);
    show->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid white;"
                                       " border-radius: 8px; padding: 6px 12px; font-weight: 700; }"));
    const QString folder = QFileInfo(path).absolutePath();
    QObject::connect(show, &QPushButton::clicked, screen, [screen = QPointer<QWidget>(screen), folder] {
        QString why;
        // In Arabic in both interface languages, as every export failure.
        if (!FileOpener::current()->open(folder, &why) && screen)
            MessageBar::showMessage(screen, QStringLiteral("خطأ: ") + why, MessageBar::error);
    });
    row->addWidget(show, 0, Qt::AlignVCenter);
    bar->refit();
}

}  // namespace tessaro
