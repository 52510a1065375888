#include "app/Splash.h"

#include "resources/DialogResources.h"

namespace quilmora::app {

using core::IDD_SPLASH;

CSplash::CSplash() : Dialog(IDD_SPLASH) {}

bool CSplash::OnInitDialog() {
    Dialog::OnInitDialog();
    return true;
}

// The picture control paints the bitmap; the box itself paints nothing.
bool CSplash::OnPaint(ui::DeviceContext&) {
    return true;
}

}  // namespace quilmora::app
