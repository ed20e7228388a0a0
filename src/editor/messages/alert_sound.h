// The sounds that go with message boxes, behind an interface so that tests can listen.
#pragma once

namespace kinsheet {

class AlertSound
{
public:
    enum Sound { Warning, Error, Question };
    virtual ~AlertSound() = default;
    virtual void Play(Sound sound) = 0;
};

// The platform's alert: Qt offers one beep for every kind.
class SystemAlertSound final : public AlertSound
{
public:
    void Play(Sound sound) override;
};

} // namespace kinsheet
