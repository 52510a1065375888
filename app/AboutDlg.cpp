#include "app/AboutDlg.h"

#include "resources/DialogResources.h"

CAboutDlg::CAboutDlg(quilmora::ui::Window* parent)
    : Dialog(quilmora::resources::IDD_ABOUTBOX, parent) {}
