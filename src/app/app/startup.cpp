#include "app/startup.h"

#include <cstdio>
#include <exception>
#include <string>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "app/qt_translations.h"
#include "assets/assets.h"
#include "runtime/regional.h"
#include "vcl/application.h"
#include "vcl/form.h"
#include "vcl/screen_check.h"
#include "vcl/window_system.h"

namespace app {

void CreateWindows() {
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(Form2);
    vcl::Application->CreateForm(Form3);
}

int RunProgram(int argc, char** argv, vcl::TWindowState showState,
               const std::function<void()>& createWindows) {
    runtime::ReadRegionalSettings();
    if (const std::string problem = vcl::PrepareWindowSystem(); !problem.empty()) {
        std::fprintf(stderr, "Resolvente: %s\n", problem.c_str());
        return 1;
    }
    vcl::GuardWindowSystemStart("Resolvente");
    vcl::TApplication application(argc, argv);
    vcl::WindowSystemStarted();
    application.StartupState = showState;
    // Refused before any window is shown: Qt would map them unpainted.
    if (const std::string problem = vcl::ScreenProblem(); !problem.empty()) {
        std::fprintf(stderr, "Resolvente: %s\n", problem.c_str());
        return 1;
    }
    application.SetIcon(assets::MainIcon(), assets::ThemeIcons());
    InstallQtTranslations();
    // The solver and teachers windows measure their fonts (and make their
    // fields) after the welcome window is shown, and the welcome window its
    // own right after its map request: so that it appears sooner.
    application.LetSecondaryFontWorkWait();
    application.LetMainFontWorkWaitForMap();
    // One task-bar entry under the program's name, matched to its desktop
    // entry by the desktop file name and by the window class.
    application.SetDesktopIdentity("org.example.Resolvente", "Resolvente");
    try {
        createWindows();
    } catch (...) {
        application.ShowFatalError(std::current_exception());
        return 1;
    }
    application.Run();
    return 0;
}

}  // namespace app
