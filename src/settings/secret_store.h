// Secrets (the PDF passwords) live in the desktop's secret store, never in the options file.
// Where there is no store they are not kept at all.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace kinsheet {

class SecretStore
{
public:
    virtual ~SecretStore() = default;
    virtual bool available() = 0;
    // The secret, or none when it is not stored (or the store cannot be reached).
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &secret) = 0;
    virtual bool remove(const QString &key) = 0;
};

// The desktop's secret service (through QtKeychain). Without a session bus it is unavailable at
// once rather than after a time-out.
class KeychainSecretStore final : public SecretStore
{
public:
    bool available() override;
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;

private:
    std::optional<bool> m_available;
};

// Keeps secrets in memory only: for tests, and as the store of a run without a desktop.
class MemorySecretStore final : public SecretStore
{
public:
    explicit MemorySecretStore(bool available = true) : m_available(available) { }
    bool available() override { return m_available; }
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &secret) override;
    bool remove(const QString &key) override;

    QHash<QString, QString> secrets;

private:
    bool m_available;
};

} // namespace kinsheet
