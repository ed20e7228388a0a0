// The secret stores. QtKeychain's jobs are asynchronous; they are waited for here with a local
// event loop and a time-out, so a store that does not answer cannot hang the program.
#include "secret_store.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace kinsheet {

namespace {

// Each keychain operation first asks available(), then builds a job under this service name and
// waits for it in runJob. The answer of available() is kept in the object, so the store is probed
// only once. The memory store follows the same contract with a hash and a fixed availability.
const QString kService = QStringLiteral("Kinsheet");

// Runs a job to its end; false when it did not finish in time.
bool runJob(QKeychain::Job &job)
{
    // While this loop runs, other events of the program are handled too, so callers can be
    // re-entered before it returns.
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    job.start();
    // A job that finishes inside start() has already called quit, which does nothing before exec;
    // without this test the loop would then wait the full five seconds.
    if (!finished)
        loop.exec();
    return finished;
}

} // namespace

bool KeychainSecretStore::available()
{
    if (m_available)
        return *m_available;
    // The result is remembered as well, so a bus that appears later is not noticed by this object.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        m_available = false;
        return false;
    }
    QKeychain::ReadPasswordJob probe(kService);
    // The job lives on the stack, so it must not delete itself when done, which is QtKeychain's
    // default.
    probe.setAutoDelete(false);
    probe.setKey(QStringLiteral("probe"));
    const bool done = runJob(probe);
    // EntryNotFound is a good answer: the store replied. A time-out counts as unavailable for
    // good.
    m_available = done
        && (probe.error() == QKeychain::NoError || probe.error() == QKeychain::EntryNotFound);
    return *m_available;
}

std::optional<QString> KeychainSecretStore::read(const QString &key)
{
    if (!available())
        return std::nullopt;
    QKeychain::ReadPasswordJob job(kService);
    job.setAutoDelete(false);
    job.setKey(key);
    // Time-out, error and missing entry all end as no value.
    if (!runJob(job) || job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

bool KeychainSecretStore::write(const QString &key, const QString &secret)
{
    if (!available())
        return false;
    QKeychain::WritePasswordJob job(kService);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(secret);
    return runJob(job) && job.error() == QKeychain::NoError;
}

bool KeychainSecretStore::remove(const QString &key)
{
    if (!available())
        return false;
    QKeychain::DeletePasswordJob job(kService);
    job.setAutoDelete(false);
    job.setKey(key);
    // An entry that was not there counts as removed; otherwise writePasswords would see a failure
    // for each empty password never stored.
    return runJob(job)
        && (job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound);
}

std::optional<QString> MemorySecretStore::read(const QString &key)
{
    // Testing contains keeps a stored empty string distinct from a missing key.
    if (!m_available || !secrets.contains(key))
        return std::nullopt;
    return secrets.value(key);
}

bool MemorySecretStore::write(const QString &key, const QString &secret)
{
    if (!m_available)
        return false;
    secrets.insert(key, secret);
    return true;
}

bool MemorySecretStore::remove(const QString &key)
{
    if (!m_available)
        return false;
    secrets.remove(key);
    return true;
}

} // namespace kinsheet
