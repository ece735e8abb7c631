/*
 * Brings up the program's real windows for a test and sends error texts to the caller's list,
 * which must outlive the hook.
 */
#include "program_windows.h"

#include <QTest>

#include "Unit1.h"
#include "app/startup.h"
#include "vcl/vcl.h"

namespace gui_fixture {

bool OpenProgramWindows(std::vector<std::string>& reports) {
    app::CreateWindows();
    vcl::Application->SetMessageBoxHook(
        [&reports](const vcl::TMessageBoxRequest& r) { reports.push_back(r.text); });
    Form1->Show();
    return QTest::qWaitForWindowActive(Form1->Handle());
}

}  // namespace gui_fixture
