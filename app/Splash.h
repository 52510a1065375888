// The splash picture shown during start-up; it never takes input.
#pragma once

#include "ui/Dialog.h"

namespace quilmora::app {

class CSplash : public quilmora::ui::Dialog {
  public:
    CSplash();
    bool OnInitDialog() override;
    bool OnPaint(quilmora::ui::DeviceContext& dc) override;
};

}  // namespace quilmora::app
