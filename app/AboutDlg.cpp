/*
 * Builds the About box from the dialog template IDD_ABOUTBOX, nothing more.
 */
#include "app/AboutDlg.h"

#include "resources/DialogResources.h"

CAboutDlg::CAboutDlg(quilmora::ui::Window* parent) : Dialog(IDD_ABOUTBOX, parent) {}
