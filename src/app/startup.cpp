/*
 * Prepares the FPU and regional settings, builds the application object, creates the windows and
 * then runs the application.
 */
#include "app/startup.h"

#include <exception>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "assets/assets.h"
#include "runtime/extended.h"
#include "runtime/regional.h"
#include "vcl/forms.h"

namespace app {

void CreateWindows() {
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    vcl::Application->CreateForm(Form3);
}

int RunProgram(int argc, char** argv, const std::function<void()>& createWindows) {
    runtime::InitialiseFpu();
    runtime::ReadRegionalSettings();
    vcl::TApplication application(argc, argv);
    application.SetIcon(assets::MainIcon());
    try {
        // Anything thrown while the windows are created ends the run here with code 1, and Run is
        // not reached.
        createWindows();
    } catch (...) {
        application.ShowFatalError(std::current_exception());
        return 1;
    }
    application.Run();
    return 0;
}

}  // namespace app
