// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace mv::fonts {

// The forms were laid out for Arial and Times New Roman: every fixed twips
// width holds its text in those metrics. Their metric-compatible twins from
// fonts-liberation2 are asked for first, by name, so the layout holds on a
// desktop that aliases those names to something wider; Arial and
// Times New Roman follow for systems that have them.
QFont sans(double points);   // Arial
QFont serif(double points);  // Times New Roman

// The captions of the forms' labels, buttons and check boxes.
QFont captions();

}  // namespace mv::fonts
