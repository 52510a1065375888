#include "app/TarnelApp.h"

#include "app/TarnelDlg.h"
#include "resources/DialogResources.h"

namespace quilmora::app {

bool CTarnelApp::InitInstance() {
    // The framework needs no common-control or control-hosting set-up; its resources are
    // what it needs before the first dialog.
    resources::RegisterProgramResources();
    CTarnelDlg dlg;
    m_pMainDlg = &dlg;
    dlg.DoModal();
    m_pMainDlg = nullptr;
    m_nExitCode = dlg.ExitCode();
    return false;
}

}  // namespace quilmora::app
