/*
 * Constructs the application object, then returns run's result as the exit status.
 */
#include "app/application.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    kintora::app::KintoraApplication app(argc, argv);
    return kintora::app::run(app);
}
