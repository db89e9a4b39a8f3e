// The collector's broker connection against Debian's mosquitto on the loopback address: the
// waits between its attempts while the broker is away, and an attempt that gets no answer.
#include "BrokerClient.h"
#include "MosquittoBroker.h"
#include "TempProgramFolder.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Attempt {
    int waitMs;       ///< the wait the client chose after it
    QString why;      ///< why it failed
    qint64 failedMs;  ///< when the client said so
};

/// A client with everything it says recorded.
class Recorded {
public:
    explicit Recorded(int port, int attemptLimitMs = BrokerClient::kAttemptLimitMs)
        : client(Settings(port), QString(), QStringLiteral("test"), nullptr, attemptLimitMs) {
        clock.start();
        QObject::connect(&client, &BrokerClient::retrying, [this](int waitMs, const QString& why) {
            attempts.push_back({waitMs, why, clock.elapsed()});
        });
        QObject::connect(&client, &BrokerClient::connectedToBroker, [this] { ++connects; });
        QObject::connect(&client, &BrokerClient::disconnected, [this] { ++losses; });
    }
    static BrokerSettings Settings(int port) {
        BrokerSettings settings;
        settings.port = port;
        settings.clientId = QStringLiteral("test-broker-client");
        return settings;
    }
    bool start() {
        QString why;
        return client.start(&why);
    }

    BrokerClient client;
    QElapsedTimer clock;
    std::vector<Attempt> attempts;
    int connects = 0;
    int losses = 0;
};

TEST(BrokerClient, WhileTheBrokerIsAwayTheWaitsDoubleFromOneSecondAndStartAgainAfterAConnect) {
    TempProgramFolder folder;
    MosquittoBroker broker(folder.path());
    ASSERT_TRUE(broker.start()) << broker.why().toStdString();
    Recorded recorded(broker.port());
    ASSERT_TRUE(recorded.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.connects == 1; }, 10000));

    for (int round = 0; round < 2; ++round) {
        const size_t first = recorded.attempts.size();
        broker.stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.losses == round + 1; }, 10000));
        // Lost, then refused twice: each wait twice the one before, up to a fifth shorter.
        const int waits = round == 0 ? 3 : 1;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return recorded.attempts.size() >= first + size_t(waits); }, 30000));
        for (int i = 0; i < waits; ++i) {
            const Attempt& attempt = recorded.attempts[first + size_t(i)];
            const int longest = 1000 << i;
            EXPECT_LE(attempt.waitMs, longest) << round << "/" << i;
            EXPECT_GE(attempt.waitMs, longest * 4 / 5) << round << "/" << i;
            // The next attempt comes after the wait, no sooner (as far as the signals, which
            // arrive a moment late, can tell).
            if (i > 0) {
                const Attempt& before = recorded.attempts[first + size_t(i) - 1];
                EXPECT_GE(attempt.failedMs - before.failedMs, before.waitMs - 100)
                    << attempt.why.toStdString();
            }
        }
        ASSERT_TRUE(broker.start()) << broker.why().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.connects == round + 2; }, 60000));
    }
    recorded.client.stop();
}

TEST(BrokerClient, AttemptWithoutAnAnswerIsGivenUpAtItsLimitAndTriedAgain) {
    // Takes the connection and never says a word, as a broker host in trouble may.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    Recorded recorded(silent.serverPort(), 500);
    ASSERT_TRUE(recorded.start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorded.attempts.size() >= 2; }, 30000));
    EXPECT_TRUE(recorded.attempts[0].why.contains(QStringLiteral("没有回应")))
        << recorded.attempts[0].why.toStdString();
    EXPECT_EQ(recorded.connects, 0);
    // Two connections taken: the first given up, the second tried after the wait.
    int taken = 0;
    while (silent.hasPendingConnections() || silent.waitForNewConnection(0)) {
        delete silent.nextPendingConnection();
        ++taken;
    }
    EXPECT_GE(taken, 2);
    recorded.client.stop();
}

}  // namespace
