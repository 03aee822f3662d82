#pragma once

namespace mv {

class Form1;

// The Help menu's help topics: the contents, the search index and the topics
// by their context numbers.
void attachHelpMenu(Form1& form);

}  // namespace mv
