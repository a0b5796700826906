/*
 * Works through a mailbox folder in polling rounds. serve() lists the request files and hands each
 * id without a reply to _handle(), which parses the request, lets message() build the mail, pipes
 * it into the operator's command through _run() and writes a reply file of the same name. That
 * reply file is the lasting mark of an answered request; _done spares looking for it again. A
 * request that cannot be read, or whose reply cannot be written, is tried again next round.
 */
#include "server/mailbox_relay.h"

#include <algorithm>
#include <array>

#include "base/file_io.h"
#include "server/mail_address.h"

#ifndef _WIN32
#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace velkor {

namespace {

constexpr std::string_view JSON = ".json";
constexpr std::string_view CRLF = "\r\n";

std::string base64(std::string_view bytes) {
  static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n = (uint32_t{static_cast<uint8_t>(bytes[i])} << 16) |
                       (uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8) | static_cast<uint8_t>(bytes[i + 2]);
    for (const int shift : {18, 12, 6, 0}) out.push_back(ALPHABET[(n >> shift) & 63]);
  }
  // One or two bytes are left over: "M" becomes "TQ==" and "Ma" becomes "TWE=", so the length
  // stays a multiple of four.
  if (i < bytes.size()) {
    uint32_t n = uint32_t{static_cast<uint8_t>(bytes[i])} << 16;
    if (i + 1 < bytes.size()) n |= uint32_t{static_cast<uint8_t>(bytes[i + 1])} << 8;
    out.push_back(ALPHABET[(n >> 18) & 63]);
    out.push_back(ALPHABET[(n >> 12) & 63]);
    out.push_back(i + 1 < bytes.size() ? ALPHABET[(n >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

bool six_digits(std::string_view code) {
  return code.size() == 6 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string MailboxRelay::message(const Value& request) {
  const std::string to = get_string(request, "to", "");
  const std::string kind = get_string(request, "kind", "");
  const std::string code = get_string(request, "code", "");
  // Only what the server writes: a normalised address cannot break a header.
  if (MailAddress::normalise(to) != to) return std::string();
  std::string body;
  if (kind == "code" && six_digits(code)) {
    body = std::string(BODY_CODE);
    // BODY_CODE has to keep its "%s": without it find() gives npos and replace() throws.
    body.replace(body.find("%s"), 2, code);
  } else if (kind == "no_profile") {
    body = std::string(BODY_NO_PROFILE);
  } else {
    return std::string();
  }
  std::string mail;
  mail.append("To: ").append(to).append(CRLF);
  // The subject is not ASCII, hence the encoded word. Its 38 bytes become 52 characters, 64 with
  // the wrapper; RFC 2047 allows 75 for one word, which limits a longer subject.
  mail.append("Subject: =?UTF-8?B?").append(base64(SUBJECT)).append("?=").append(CRLF);
  mail.append("MIME-Version: 1.0").append(CRLF);
  mail.append("Content-Type: text/plain; charset=UTF-8").append(CRLF);
  mail.append("Content-Transfer-Encoding: 8bit").append(CRLF);
  mail.append(CRLF).append(body).append(CRLF);
  return mail;
}

int MailboxRelay::serve(int64_t now) {
  // _next_heartbeat starts at 0, so the first round writes at once. It moves on only after a
  // successful write; a failed one is repeated next round.
  if (now >= _next_heartbeat) {
    if (FileIO::write_atomic(_mailbox.heartbeat_path(), std::to_string(now), FileIO::Access::owner_only) ==
        Error::ok) {
      _next_heartbeat = now + HEARTBEAT_EVERY;
    }
  }
  std::vector<std::string> names;
  if (FileIO::list(_mailbox.requests(), names) != Error::ok) return 0;
  std::set<std::string> waiting;
  int handled = 0;
  for (const std::string& name : names) {
    if (!name.ends_with(JSON)) continue;
    const std::string id = name.substr(0, name.size() - JSON.size());
    if (!Mailbox::valid_id(id)) continue;
    // Noted before the _done check, because the clean-up after the loop forgets every id that is
    // not in this set.
    waiting.insert(id);
    if (_done.contains(id)) continue;
    // Answered before this process started: the server has yet to read it.
    if (FileIO::exists(_mailbox.replies() / name)) {
      _done.insert(id);
      continue;
    }
    if (_handle(id)) ++handled;
  }
  std::erase_if(_done, [&](const std::string& id) { return !waiting.contains(id); });
  return handled;
}

bool MailboxRelay::_handle(const std::string& id) {
  std::string text;
  if (FileIO::read(_mailbox.requests() / (id + std::string(JSON)), Mailbox::REPLY_CAP, text) != Error::ok) {
    return false;
  }
  const Value request = Value::parse(text, nullptr, false);
  Value reply = make_dict();
  reply["id"] = id;
  // The id in the text must match the file name. Malformed JSON does not throw here: it parses to
  // a non-object and gets the same refusal.
  const std::string mail = request.is_object() && get_string(request, "id", "") == id ? message(request) : "";
  if (mail.empty()) {
    reply["ok"] = false;
    reply["error"] = "unusable request";
  } else {
    const int status = _run(mail);
    reply["ok"] = status == 0;
    reply["error"] = status == 0    ? std::string()
                     : status < 0   ? std::string("the mail command could not run")
                                    : "the mail command exited with status " + std::to_string(status);
  }
  const std::filesystem::path path = _mailbox.replies() / (id + std::string(JSON));
  if (FileIO::write_atomic(path, reply.dump(), FileIO::Access::owner_only) != Error::ok) return false;
  _done.insert(id);
  return true;
}

#ifndef _WIN32
int MailboxRelay::_run(std::string_view mail) const {
  if (_command.empty()) return -1;
  // A command that stops reading must not end this process.
  std::signal(SIGPIPE, SIG_IGN);
  std::array<int, 2> pipe_ends{};
  if (pipe(pipe_ends.data()) != 0) return -1;
  std::vector<char*> argv;
  for (const std::string& part : _command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    return -1;
  }
  if (child == 0) {
    dup2(pipe_ends[0], STDIN_FILENO);
    close(pipe_ends[0]);
    // The child must drop its copy of the write end, or the command would never see the end of its
    // input.
    close(pipe_ends[1]);
    execvp(argv[0], argv.data());
    // Reached only when execvp() failed. _exit() skips the exit handlers and buffered output
    // inherited from the parent.
    _exit(127);
  }
  close(pipe_ends[0]);
  std::size_t written = 0;
  while (written < mail.size()) {
    const ssize_t n = write(pipe_ends[1], mail.data() + written, mail.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // Closing gives the command its end of input. It has to come before waitpid(), or both processes
  // could wait for each other.
  close(pipe_ends[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (!WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  // Exit status 0 counts only if the whole mail went into the pipe: 300 of 500 bytes and status 0
  // give -1, while status 75 is passed on as 75 either way.
  return written == mail.size() || code != 0 ? code : -1;
}
#else
int MailboxRelay::_run(std::string_view) const { return -1; }
#endif

}  // namespace velkor
