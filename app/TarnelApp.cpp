#include "app/TarnelApp.h"

#include "app/TarnelDlg.h"
#include "resources/DialogResources.h"

bool CTarnelApp::InitInstance() {
    // The framework needs no common-control or control-hosting set-up; its resources are
    // what it needs before the first dialog.
    quilmora::resources::RegisterProgramResources();
    CTarnelDlg dlg;
    m_pMainDlg = &dlg;
    dlg.DoModal();
    m_pMainDlg = nullptr;
    m_nExitCode = dlg.ExitCode();
    return false;
}
