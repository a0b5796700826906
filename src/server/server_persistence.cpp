#include "server/server.h"

#include <algorithm>
#include <utility>

#include "base/crypto.h"
#include "base/file_io.h"
#include "server/checkpoint_encoder.h"
#include "server/checkpoint_file.h"
#include "server/services/season_service.h"
#include "server/services/table_service.h"

namespace velkor {

namespace {

constexpr std::size_t GENERATION_BYTES = 16;

}  // namespace

void Server::_store_tables() {
  for (ServerService* service : _service_list) service->before_write();
  if (_core.tables != nullptr) _core.tables->store_tables();
}

Error Server::_encode_checkpoint(std::string& generation) {
  _checkpoint_in = CHECKPOINT_SECONDS;
  _since_full_write = 0.0;
  _store_tables();
  generation = Crypto::random_hex(GENERATION_BYTES);
  if (generation.empty()) return Error::unavailable;
  const CheckpointEncoder::Outcome encoded = CheckpointEncoder::encode(_state, generation, _checkpoint_bytes);
  return encoded.ok ? CheckpointFile::writable(_checkpoint_bytes, _checkpoint_cap) : Error::invalid_data;
}

void Server::save() {
  _staged_write.abandon();  // this write holds everything that one would have
  _staged_packets = 0;
  _write_deferred = false;
  const int64_t began = _ticks();
  std::string generation;
  Error written = _encode_checkpoint(generation);
  if (written == Error::ok) written = FileIO::write_atomic(_cache_path, _checkpoint_bytes, FileIO::Access::owner_only);
  _metrics.save_peak_us = std::max(_metrics.save_peak_us, _ticks() - began);
  if (written != Error::ok) {
    // The previous checkpoint and the journal since it stay valid; the
    // flags stay set so that the retry writes everything again.
    _save_failed(written);
    return;
  }
  _saved(generation);
  _changed.clear();
  _modified = false;
}

void Server::_save_failed(Error written) {
  // A state too large to be read back is never written: start-up would
  // refuse it. Said once per storage pause, since only its cause is new.
  if (written == Error::too_large && !_disk_error) {
    _log.error("Server checkpoint larger than " + std::to_string(_checkpoint_cap) +
               " bytes, the most a start can read: not written; the last good checkpoint stays " +
               _cache_path.string());
  }
  _write_failed();
}

void Server::_saved(const std::string& generation) {
  // Only after the rename: a crash in between leaves a journal of the old
  // generation, which the restore ignores.
  _journal.rotate(_journal_path(), generation);
  ++_metrics.full_writes;
  _disk_error = false;
}

void Server::_begin_staged_save() {
  const int64_t began = _ticks();
  Error written = _encode_checkpoint(_staged_generation);
  // The bytes go into the temporary file now; the steps that wait for the disk follow.
  if (written == Error::ok) written = _staged_write.begin(_cache_path, _checkpoint_bytes, FileIO::Access::owner_only);
  _staged_us = _ticks() - began;
  if (written != Error::ok) {
    _metrics.save_peak_us = std::max(_metrics.save_peak_us, _staged_us);
    _save_failed(written);
    return;
  }
  // The write holds every change so far; later ones wait for the next write,
  // and so do the packets made after this poll's.
  _modified = false;
  _changed.clear();
  _staged_packets = _outbox.size();
  _write_deferred = true;
  if (!_staged_write.busy()) _advance_staged_save();  // a system that wrote it whole
}

void Server::_advance_staged_save() {
  const int64_t began = _ticks();
  const StagedFileReplace::Progress progress = _staged_write.advance();
  _staged_us += _ticks() - began;
  if (progress == StagedFileReplace::Progress::pending) return;
  _metrics.save_peak_us = std::max(_metrics.save_peak_us, _staged_us);
  if (progress == StagedFileReplace::Progress::failed) {
    _modified = true;  // the retry writes everything again
    _write_failed();
    return;
  }
  _saved(_staged_generation);
  _write_deferred = false;
  _flush_outbox_front(std::exchange(_staged_packets, 0));
}

void Server::_commit_tables() {
  const int64_t began = _ticks();
  PollPhases& phases = _metrics.last_poll;
  _store_tables();
  const int64_t stored = _ticks();
  phases.commit_store_us = stored - began;
  const std::vector<std::string> ids(_changed.begin(), _changed.end());
  // A late round's table is megabytes: the record is encoded in place, in a
  // buffer not grown afresh at every step.
  std::string& record = _journal_tables;
  const bool begun = _journal.begin_record(record);
  const std::size_t head = record.size();
  const bool encoded = begun && CheckpointEncoder::append_tables(record, _state, ids);
  const int64_t encoded_at = _ticks();
  phases.commit_encode_us = encoded_at - stored;
  // An empty dictionary is one byte: nothing of the changed tables is left.
  if (!encoded || record.size() - head > 1) {
    const bool framed = encoded && _journal.finish_record(record);
    const int64_t recorded = _ticks();
    phases.commit_record_us = recorded - encoded_at;
    phases.journal_bytes = static_cast<int64_t>(record.size());
    if (!framed || !_journal.fits(record.size())) {
      // A record past the cap (or one that cannot be made at all, such as a
      // single payload above the limit) is folded into a full checkpoint,
      // which starts an empty journal; refusing the append would only pause
      // the server again at every busy poll.
      save();
    } else if (_journal.append_record(_journal_path(), record)) {
      ++_metrics.table_batches;
    } else {
      _write_failed();
    }
    phases.commit_write_us = _ticks() - recorded;
  }
  _metrics.save_peak_us = std::max(_metrics.save_peak_us, _ticks() - began);
}

bool Server::_restored_services() {
  bool changed = false;
  for (ServerService* service : _service_list) changed = service->restored() || changed;
  return changed;
}

bool Server::_services_refuse(std::string& why) const {
  for (const ServerService* service : _service_list) {
    why = service->restore_refusal();
    if (!why.empty()) return true;
  }
  return false;
}

void Server::_write_failed() {
  _disk_error = true;
  _checkpoint_in = RETRY_SECONDS;
  ++_metrics.writes_failed;
  if (_metrics.writes_failed == 1) _log.error(TEXT_STORAGE_WARNING);
}

bool Server::_restore(std::string& why) {
  _unfinished_version.clear();
  _journal_without_checkpoint = false;
  const std::filesystem::path journal = _journal_path();
  if (!FileIO::exists(_cache_path)) {
    if (FileIO::exists(journal)) {
      why = "a journal exists without its checkpoint";
      _journal_without_checkpoint = true;
      return false;
    }
    _state = ServerState();
    _state.test_project = _test_project;
    _restored_services();
    _sync_seasons();
    return true;
  }
  Value saved;
  const Error read = CheckpointFile::read(_cache_path, saved, why);
  if (read != Error::ok) {
    if (read == Error::unavailable) why = "the checkpoint cannot be opened";
    return false;
  }
  if (!ServerCheckpoint::check_header(saved, _test_project, _unfinished_version, why)) return false;
  const bool journal_found = FileIO::exists(journal);
  if (!_journal.recover(journal, saved, why)) return false;
  ServerState restored;
  bool rewrite = false;
  if (!ServerCheckpoint::read(saved, restored, rewrite, _unfinished_version, why)) return false;
  _state = std::move(restored);
  _state.test_project = _test_project;
  // A replayed journal is folded into a fresh checkpoint in the first poll.
  _modified = rewrite || journal_found;
  if (_restored_services()) _modified = true;
  if (_services_refuse(why)) return false;
  if (_sync_seasons()) _modified = true;
  for (const auto& [id, table] : _state.tables) _restoring[id] = _now + HOLD_SECONDS;
  _warm_checkpoint();
  return true;
}

void Server::_warm_checkpoint() {
  // Every account of a restored state is new to the encoder: packing them
  // all is the start's work, not the first checkpoint poll's. The bytes are
  // dropped; only the packed groups stay.
  _store_tables();
  CheckpointEncoder::encode(_state, std::string(GENERATION_BYTES * 2, '0'), _checkpoint_bytes);
  // Likewise the season boards, which the first sign-in would build.
  if (_core.seasons != nullptr) _core.seasons->prepare_boards();
}

}  // namespace velkor
