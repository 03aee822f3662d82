#pragma once

namespace mv {

class Form1;

// Attaches the pattern editor to the File Patterns tab and the File
// Restrictions dialog to Options > "&Advanced".
void attachEditors(Form1& form);

}  // namespace mv
