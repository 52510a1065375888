// The splash picture shown during start-up; it never takes input.
#pragma once

#include "ui/Dialog.h"

namespace quilmora::app {

class CSplash : public ui::Dialog {
  public:
    CSplash();
    bool OnInitDialog() override;
    bool OnPaint(ui::DeviceContext& dc) override;
};

}  // namespace quilmora::app
