#pragma once

#include "Archive.h"
#include "ArchivePlace.h"

#include <gtest/gtest.h>

#include <memory>

/// The archive on one engine, opened fresh for each test.
class ArchiveOn : public testing::TestWithParam<ArchivePlace::Engine> {
protected:
    void SetUp() override;

    /// A download of the recorder into a series.
    ArchiveDownload begin(const QString& recorder, int series = 1,
                          std::optional<int> station = std::nullopt);
    /// The first column of the first row of a query of the archive's tables.
    qint64 number(const QString& statement);
    static qint64 number(Archive& on, const QString& statement);
    /// Every record of the recorder with a date, in date order.
    std::vector<Record> stored(const QString& recorder);

    std::unique_ptr<ArchivePlace> place;
    std::unique_ptr<Archive> archive;
};
