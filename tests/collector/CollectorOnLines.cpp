/*
 * Starts a broker for each test, runs simulators as child processes, writes the collector's JSON
 * file and evaluates the MQTT messages that come back. The order of calls matters: the broker must
 * be up before collectorFile reads its port, and a simulator must exist before Line can ask for
 * its link path. The result of Line then goes into collectorFile, whose returned path is what a
 * collector process is started with.
 */
#include "CollectorOnLines.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QThread>

#include <set>

void CollectorOnLines::SetUp() {
    ASSERT_TRUE(broker.start()) << broker.why().toStdString();
}

QJsonObject CollectorOnLines::Json(const QByteArray& payload) {
    return QJsonDocument::fromJson(payload).object();
}

SimulatorProcess& CollectorOnLines::simulator(const QString& name, const QList<int>& stations,
                                              int records, const QStringList& more) {
    auto sim = std::make_unique<SimulatorProcess>();
    QStringList arguments =
        QStringList{QStringLiteral("--records"), QString::number(records)} + more;
    for (int station : stations)
        arguments << QStringLiteral("--station") << QString::number(station);
    EXPECT_TRUE(sim->start(folder.filePath(name), arguments)) << sim->why().toStdString();
    // Held by pointer, so a reference returned earlier stays valid when a later simulator makes
    // the vector grow.
    sims.push_back(std::move(sim));
    return *sims.back();
}

QString CollectorOnLines::collectorFile(const QJsonArray& lines, const QJsonObject& more,
                                        const QJsonObject& brokerMore) {
    QJsonObject brokerObject{
        {"host", "127.0.0.1"}, {"port", broker.port()}, {"clientId", "test-collector"}};
    for (auto it = brokerMore.begin(); it != brokerMore.end(); ++it)
        brokerObject.insert(it.key(), it.value());
    QJsonObject top{{"lines", lines},
                    {"broker", brokerObject},
                    {"liveIntervalMs", 500},
                    {"recordIntervalS", 1}};
    // An equal key replaces the default: {"liveIntervalMs", 100} overrides 500. A "broker" key
    // given here would replace the whole broker object, so single broker settings belong in
    // brokerMore.
    for (auto it = more.begin(); it != more.end(); ++it)
        top.insert(it.key(), it.value());
    folder.write(QStringLiteral("collector.json"), QJsonDocument(top).toJson());
    return folder.filePath(QStringLiteral("collector.json"));
}

QJsonObject CollectorOnLines::Line(const QString& name, const SimulatorProcess& sim,
                                   const QList<int>& stations) {
    QJsonArray list;
    for (int station : stations)
        list.append(station);
    return {{"name", name}, {"device", sim.linkPath()}, {"stations", list}};
}

std::vector<std::pair<int, int>> CollectorOnLines::FirstArrivals(
    const std::vector<MqttSubscriber::Message>& messages) {
    std::vector<std::pair<int, int>> order;
    std::set<std::pair<int, int>> seen;
    for (const auto& message : messages) {
        const QJsonObject record = Json(message.payload);
        const std::pair<int, int> key{record["station"].toInt(), record["number"].toInt()};
        // Only the first insert of a key succeeds: (21,1), (21,2), (21,1) gives two entries, in
        // that order.
        if (seen.insert(key).second) order.push_back(key);
    }
    return order;
}

bool CollectorOnLines::WaitForWaitingRecords(const QString& stateFolder, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // A state folder that does not exist yet lists as empty, so the loop polls until the
        // collector has created it.
        for (const QString& station :
             QDir(stateFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!QDir(stateFolder + '/' + station)
                     .entryList({"records-*.json"}, QDir::Files)
                     .isEmpty())
                return true;
        QThread::msleep(20);
    }
    return false;
}

size_t CollectorOnLines::Distinct(const std::vector<MqttSubscriber::Message>& messages) {
    return FirstArrivals(messages).size();
}
