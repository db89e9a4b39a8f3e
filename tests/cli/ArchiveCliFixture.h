#pragma once

#include "ArchivePlace.h"
#include "CliProcess.h"

#include <gtest/gtest.h>

#include <memory>

/// recorder-cli in a program folder of its own, whose archive is the default archive.sqlite
/// there, or a database on the PostgreSQL server the test program started, named by the
/// folder's archive.json as a plant's would name it.
class ArchiveCli : public testing::TestWithParam<ArchivePlace::Engine> {
protected:
    void SetUp() override;

    bool postgres() const { return GetParam() == ArchivePlace::Engine::PostgreSQL; }
    /// The archive as the program opens it, to fill it and look into it.
    std::unique_ptr<Archive> open() const;
    /// Stores the records as one download of the recorder into the series.
    void store(const QString& recorder, int series, const std::vector<Record>& records,
               std::optional<int> station = 2) const;
    /// The records the archive holds for the recorder, in date order.
    std::vector<ArchivedRecord> archived(const QString& recorder) const;
    /// A settings file naming the archive, for a second program (archive-test-writer).
    QString settingsFile() const;

    CliResult run(const QStringList& arguments) const { return cli.run(arguments); }
    QString path(const QString& name) const { return cli.folder.filePath(name); }

    CliInstall cli;
    std::unique_ptr<ArchivePlace> place;
    ArchiveSettings settings;
};
