/*
 * Runs the stop point first, so a session end asked for during it already counts.
 */
#include "words/long_work.h"

#include "graywick/error_code.h"
#include "platform/win32/session_end.h"
#include "platform/win32/stop_point.h"

void StepOfLongWork(const char* step, const char* fileName) {
    win32seams::StopPoint(step, fileName);
    if (win32session::EndAsked()) throw ErrRead;
}
