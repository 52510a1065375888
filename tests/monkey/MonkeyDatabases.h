// The two program folders the monkey runs on: the demo dictionary, and a generated one
// large enough that the all-forms list reaches the 210000-entry cap. Each comes with the
// words a person could type into the search box (UTF-8).
#pragma once

#include <string>
#include <vector>

namespace quilmora::monkey {

struct MonkeyFolder {
    std::string dir;                        // the program folder, ending in "/"
    std::vector<std::string> hebrewWords;   // list words and pointed page texts
    std::vector<std::string> russianWords;  // search words and translations
    std::string error;                      // why the folder could not be made
};

// A fresh temporary program folder with the demo dictionary compiled into it.
MonkeyFolder DemoFolder();

// The large folder, generated once per build folder and reused; its query cache is emptied.
MonkeyFolder LargeFolder();

// Record count of the large dictionary's all-forms list (above the cap).
unsigned LargeFormCount();

}  // namespace quilmora::monkey
