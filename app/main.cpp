#include "mainwin.h"
#include "tallomirapplication.h"

int main(int argc, char *argv[])
{
    TallomirApplication app(argc, argv);
    MainWin window;
    if (!window.Start(TallomirApplication::CommandLine(app.arguments())))
        return 0;
    window.show();
    return app.exec();
}
