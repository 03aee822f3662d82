// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace mv {

class CreditsWindow;
class AboutWindow;

// The maker named in the About and Credits boxes, and the build's suffix after
// the version number.
inline constexpr char kMakerName[] = "Morvantis Developers";
inline constexpr char kBuildSuffix[] = " for Linux";

// The About box's text for a file version ("2.50.0.0", or empty for a file
// without version record).
QString aboutText(const QString& fileVersion);

// Fills the About box: centred on the screen, the text with the version of the
// program file Directory/FileName; its Credits button opens the Credits box
// modally, OK closes it.
void fillAboutWindow(AboutWindow& box, const QString& Directory, const QString& FileName);

// Fills and centres the Credits box; OK closes it.
void fillCreditsWindow(CreditsWindow& box);

// Help > "&About Morvantis": the About box of the running program, modal.
void showAboutBox(QWidget* parent);

}  // namespace mv
