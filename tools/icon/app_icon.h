#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace tessaro::tools {

// Sides, in pixels, of the images in the program's icon: every size Windows asks for,
// from the small title-bar icon to the 256-pixel tile of Explorer's large views.
inline constexpr int kAppIconSides[] = {16, 20, 24, 32, 40, 48, 64, 96, 128, 256};

// The logo tile drawn by the logo painter into a transparent square of `side` pixels.
[[nodiscard]] QImage renderAppIcon(int side);

// An .ico file holding `images` (each square, 1 to 256 pixels) as PNG-compressed entries.
// Empty when an image cannot be stored.
[[nodiscard]] QByteArray icoFileBytes(const QList<QImage> &images);

}  // namespace tessaro::tools
