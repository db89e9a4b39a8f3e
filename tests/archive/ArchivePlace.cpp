/*
 * Gives each archive test an empty place to keep its archive. For SQLite that is the default
 * settings pointed into the object's temporary folder. For PostgreSQL the first place asks for the
 * shared server, which starts it, and each place then creates a database of its own there. open()
 * turns the finished settings into an Archive and reports a problem as a test failure.
 */
#include "ArchivePlace.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// One server for the whole test program, stopped before the program ends.
std::unique_ptr<PostgresServer> sharedServer;
// Set before the start is attempted, so that a failed start is not tried again for later tests.
bool serverTried = false;

class ServerEnvironment : public ::testing::Environment {
public:
    // Runs at the end of RUN_ALL_TESTS, before static objects are destroyed.
    void TearDown() override { sharedServer.reset(); }
};

// GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);

PostgresServer* Server(QString* whyNot) {
    static QString failed;
    if (!serverTried) {
        serverTried = true;
        sharedServer = std::make_unique<PostgresServer>();
        if (!sharedServer->start()) {
            failed =
                QStringLiteral("the PostgreSQL server could not start: ") + sharedServer->why();
            sharedServer.reset();
        }
    }
    // The text is static: later callers get the reason of the one attempt.
    if (!sharedServer) *whyNot = failed;
    return sharedServer.get();
}

}  // namespace

ArchivePlace::ArchivePlace(Engine engine) : engine_(engine) {
    if (engine == Engine::SQLite) {
        settings_ = ArchiveSettingsFile::Default(dir_.path());
        return;
    }
    // Counts over the whole process, giving archive_1, archive_2 and so on, so that no two places
    // share a database.
    static int databases = 0;
    PostgresServer* running = Server(&whyNot_);
    if (!running) return;
    const QString database = QStringLiteral("archive_%1").arg(++databases);
    if (!running->run(QStringLiteral("postgres"),
                      QStringLiteral("CREATE DATABASE %1").arg(database))) {
        whyNot_ = running->why();
        return;
    }
    settings_.engine = ArchiveSettings::Engine::PostgreSQL;
    settings_.postgres.host = running->host();
    settings_.postgres.port = running->port();
    settings_.postgres.database = database;
    settings_.postgres.user = running->user();
    settings_.postgres.passwordFile = running->passwordFile();
}

std::unique_ptr<Archive> ArchivePlace::open(const QString& program) const {
    auto opened = Archive::Open(settings_, program);
    if (auto* problem = std::get_if<ArchiveProblem>(&opened)) {
        ADD_FAILURE() << Describe(*problem).toStdString();
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<Archive>>(opened));
}

PostgresServer* ArchivePlace::server() const {
    return engine_ == Engine::PostgreSQL ? sharedServer.get() : nullptr;
}

const char* ArchivePlace::Name(Engine engine) {
    return engine == Engine::SQLite ? "SQLite" : "PostgreSQL";
}
