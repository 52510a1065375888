// The application object: registers the resources, runs the main dialog modally on the
// installed backend and ends the program when it closes (no message loop after it).
#pragma once

class CTarnelApp {
  public:
    // Runs the whole program; returns false, so no message loop follows.
    bool InitInstance();
    // The program's exit code: -1 when start-up failed, else 0.
    int ExitCode() const { return m_nExitCode; }

  private:
    int m_nExitCode = 0;
};
