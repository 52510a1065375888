// The application object: registers the resources, runs the main dialog modally on the
// installed backend and ends the program when it closes (no message loop after it).
#pragma once

class CTarnelDlg;

class CTarnelApp {
  public:
    // Runs the whole program; returns false, so no message loop follows.
    bool InitInstance();
    // The program's exit code: -1 when start-up failed, else 0.
    int ExitCode() const { return m_nExitCode; }
    // The main dialog while InitInstance runs it, else null (what a harness drives).
    CTarnelDlg* MainDialog() const { return m_pMainDlg; }

  private:
    int m_nExitCode = 0;
    CTarnelDlg* m_pMainDlg = nullptr;
};
