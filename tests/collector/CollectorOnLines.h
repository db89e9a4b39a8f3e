#pragma once

#include "MosquittoBroker.h"
#include "MqttSubscriber.h"
#include "SimulatorProcess.h"
#include "TempProgramFolder.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

/// A temporary folder with a broker, simulators on lines of their own and the collector.
class CollectorOnLines : public ::testing::Test {
protected:
    void SetUp() override;

    static QJsonObject Json(const QByteArray& payload);

    /// A simulator on a pty of its own with the stations and records given.
    SimulatorProcess& simulator(const QString& name, const QList<int>& stations, int records,
                                const QStringList& more = {});

    /// The collector file with lines (name, pty, stations) and the further top-level keys.
    QString collectorFile(const QJsonArray& lines, const QJsonObject& more = {},
                          const QJsonObject& brokerMore = {});

    static QJsonObject Line(const QString& name, const SimulatorProcess& sim,
                            const QList<int>& stations);

    /// The records the subscriber got, first arrivals only, as (station, number) in order.
    static std::vector<std::pair<int, int>> FirstArrivals(
        const std::vector<MqttSubscriber::Message>& messages);

    /// Waits until a batch of records waits on disk for the broker.
    static bool WaitForWaitingRecords(const QString& stateFolder, int timeoutMs);

    static size_t Distinct(const std::vector<MqttSubscriber::Message>& messages);

    TempProgramFolder folder;
    MosquittoBroker broker{folder.path()};
    std::vector<std::unique_ptr<SimulatorProcess>> sims;
};
