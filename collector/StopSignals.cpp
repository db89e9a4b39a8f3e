#include "StopSignals.h"

#include "Platform.h"

StopSignals::StopSignals(QObject* parent)
    : QObject(parent),
      catcher_(Platform::CatchStopRequests([this](int signal) { emit stopRequested(signal); })) {}

StopSignals::~StopSignals() = default;
