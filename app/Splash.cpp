#include "app/Splash.h"

#include "resources/DialogResources.h"

CSplash::CSplash() : Dialog(IDD_SPLASH) {}

bool CSplash::OnInitDialog() {
    Dialog::OnInitDialog();
    return true;
}

// The picture control paints the bitmap; the box itself paints nothing.
bool CSplash::OnPaint(quilmora::ui::DeviceContext&) {
    return true;
}
