#include "LiveValuesRead.h"

#include "LiveValuesHub.h"
#include "ReplyCheck.h"
#include "TransactionEngine.h"
#include "ValueDecoder.h"

#include <algorithm>

LiveValuesResult TakeLiveValues(const RealTimeRequest& request, int asked, const QByteArray& reply,
                                const QDateTime& time) {
    LiveValuesResult result;
    result.reply = reply;
    result.values.station = request.D1;
    result.values.time = time;
    result.values.asked = std::clamp(asked, 0, LiveValues::kPoints);

    const CheckedReply checked = CheckReply(request.read(), reply);
    switch (checked.kind) {
        case CheckedReply::Kind::Registers:
            result.outcome = LiveValuesResult::Outcome::Read;
            break;
        case CheckedReply::Kind::NoReply:
            result.outcome = LiveValuesResult::Outcome::NoReply;
            return result;
        case CheckedReply::Kind::Exception:
            result.outcome = LiveValuesResult::Outcome::Exception;
            result.exceptionCode = checked.exceptionCode;
            return result;
        default:
            result.outcome = LiveValuesResult::Outcome::NotItsReply;
            result.why = checked.why();
            return result;
    }
    for (const DecodedValue& value :
         DoData(reply, std::min<int>(result.values.asked, request.d4))) {
        result.values.hundredths[size_t(value.index)] = value.hundredths;
        result.values.came.set(size_t(value.index));
    }
    return result;
}

LiveValuesRead::LiveValuesRead(TransactionEngine& engine, LiveValuesHub& hub, ComputerClock now)
    : engine_(engine),
      hub_(hub),
      now_(now ? std::move(now) : ComputerClock(&QDateTime::currentDateTime)) {}

LiveValuesResult LiveValuesRead::read(const RealTimeRequest& request,
                                      const PointsAsked& pointsAsked) {
    const TransactionResult sent = ReadModule(engine_, request);
    const int asked = pointsAsked ? pointsAsked() : request.d4;
    LiveValuesResult result = TakeLiveValues(request, asked, sent.reply, now_());
    if (!sent.sent) result.outcome = LiveValuesResult::Outcome::LineLost;
    hub_.publish(result.values);
    return result;
}
