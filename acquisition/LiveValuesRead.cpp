/*
 * Carries out one real-time read and turns its outcome into live values. read() sends the request
 * through the engine, then settles how many points are wanted, lets TakeLiveValues decode the
 * reply and publishes the values on the hub before its caller gets the same result.
 */
#include "LiveValuesRead.h"

#include "LiveValuesHub.h"
#include "TransactionEngine.h"
#include "ValueDecoder.h"

#include <algorithm>

LiveValuesResult TakeLiveValues(const RealTimeRequest& request, int asked, RequestOutcome outcome,
                                const QDateTime& time, const RecorderModel& model) {
    LiveValuesResult result;
    result.values.station = request.D1;
    result.values.time = time;
    result.values.points = model.points;
    result.values.asked = std::clamp(asked, 0, model.points);
    if (outcome.checked.kind == CheckedReply::Kind::Registers) {
        // The smaller count limits the decoding: with 10 points wanted and 8 requested, DoData is
        // asked for 8, and points 8 and 9 keep 0 and stay out of came.
        for (const DecodedValue& value :
             DoData(outcome.reply, std::min<int>(result.values.asked, request.d4), model.points)) {
            result.values.hundredths[size_t(value.index)] = value.hundredths;
            result.values.came.set(size_t(value.index));
            result.values.noSensor.set(size_t(value.index), value.noSensor);
        }
    }
    // Moved only now, because the loop above still reads the reply from outcome.
    result.request = std::move(outcome);
    return result;
}

LiveValuesRead::LiveValuesRead(TransactionEngine& engine, LiveValuesHub& hub,
                               const RecorderModel& model, ComputerClock now)
    : engine_(engine),
      hub_(hub),
      model_(model),
      now_(now ? std::move(now) : ComputerClock(&QDateTime::currentDateTime)) {}

LiveValuesResult LiveValuesRead::read(const RealTimeRequest& request,
                                      const PointsAsked& pointsAsked) {
    RequestOutcome outcome = ReadModule(engine_, request);
    // Evaluated after ReadModule returns, so pointsAsked sees the boxes as they are then.
    const int asked = pointsAsked ? pointsAsked() : request.d4;
    LiveValuesResult result = TakeLiveValues(request, asked, std::move(outcome), now_(), model_);
    // A read its Stop withdrew asked the recorder nothing: there is nothing to publish.
    if (result.request.sent || !engine_.withdrawn()) hub_.publish(result.values);
    return result;
}
