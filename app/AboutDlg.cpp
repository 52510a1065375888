#include "app/AboutDlg.h"

#include "resources/DialogResources.h"

namespace quilmora::app {

using core::IDD_ABOUTBOX;

CAboutDlg::CAboutDlg(ui::Window* parent) : Dialog(IDD_ABOUTBOX, parent) {}

}  // namespace quilmora::app
