// The platform's alert sound.
#include "alert_sound.h"

#include <QApplication>

namespace kinsheet {

void SystemAlertSound::Play(Sound)
{
    QApplication::beep();
}

} // namespace kinsheet
