/*
 * Passes each log line to one shared sink, created on first use. The mute count is tested first
 * and drops the line entirely; otherwise the line goes to the capture list or, without one, to
 * stderr, and then also to the log file if one is open.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <fstream>
#include <optional>

namespace tiptoe {
namespace {

struct LogSink {
  std::ofstream file;
  std::optional<std::vector<Log::Line>> capture;
  int muted = 0;
};

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

void Write(bool error, std::string_view line) {
  LogSink& sink = Sink();
  if (sink.muted > 0) return;
  if (sink.capture) {
    sink.capture->push_back({error, std::string(line)});
  } else {
    // The precision bounds the print because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", static_cast<int>(line.size()), line.data());
  }
  if (sink.file.is_open()) {
    sink.file << (error ? "error: " : "") << line << '\n';
    // Flushed per line so that a crash does not lose the last lines.
    sink.file.flush();
  }
}

}  // namespace

void Log::Info(std::string_view line) { Write(false, line); }
void Log::Error(std::string_view line) { Write(true, line); }

bool Log::OpenFile(const std::filesystem::path& file, std::string* error) {
  LogSink& sink = Sink();
  // The old file is closed first, so a failed open leaves no log file at all.
  sink.file.close();
  sink.file.open(file, std::ios::app);
  if (!sink.file.is_open()) {
    if (error) *error = "cannot open log file " + file.string();
    return false;
  }
  return true;
}

void Log::CloseFile() { Sink().file.close(); }

Log::Muted::Muted() { ++Sink().muted; }
Log::Muted::~Muted() { --Sink().muted; }

void Log::StartCapture() { Sink().capture.emplace(); }

std::vector<Log::Line> Log::StopCapture() {
  std::vector<Line> lines = Sink().capture ? std::move(*Sink().capture) : std::vector<Line>{};
  Sink().capture.reset();
  return lines;
}

const std::vector<Log::Line>& Log::Captured() {
  static const std::vector<Line> none;
  return Sink().capture ? *Sink().capture : none;
}

}  // namespace tiptoe
