// The process's entry: Qt's main loop with the app's delegate and texts.
#include <app/AppDelegate.h>

#include <ui/Application.h>

int main(int argc, char** argv)
{
    const ui::ApplicationTexts texts{
        QStringLiteral("Movara TV"), QStringLiteral("Watching live TV"), QStringLiteral("Live TV")};
    return ui::applicationMain(argc, argv, texts, [] { return std::make_shared<movara::AppDelegate>(); });
}
