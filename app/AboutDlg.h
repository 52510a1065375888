// The About box: icon, version line and one line on what the program is.
#pragma once

#include "ui/Dialog.h"

namespace quilmora::app {

class CAboutDlg : public ui::Dialog {
  public:
    explicit CAboutDlg(ui::Window* parent = nullptr);
};

}  // namespace quilmora::app
