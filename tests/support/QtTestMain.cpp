// The main of the Qt test suites: a QApplication with the app's look, offscreen unless a
// display platform was chosen, around GoogleTest.
#include <ui/Appearance.h>

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    ui::appearance::install(application);
    return RUN_ALL_TESTS();
}
