// RunProgram on Windows: the program is started with CreateProcessW, its
// standard streams redirected to files, its environment built afresh.

#include <windows.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "demo_bbs.h"
#include "program_run.h"
#include "support/temp_directory.h"

namespace vosket::testing {

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

/// One argument as the C runtime's command-line splitting reads it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

std::wstring EnvironmentValue(const wchar_t* name) {
  std::wstring value(32768, L'\0');
  const DWORD size = ::GetEnvironmentVariableW(name, value.data(), 32768);
  value.resize(size < 32768 ? size : 0);
  return value;
}

/// A clean environment as on Linux: the system's folders, TZ=UTC and the
/// fixed moment, then the call's own settings; sorted as Windows keeps it.
std::wstring EnvironmentBlock(const std::vector<std::string>& settings) {
  const std::wstring systemRoot = EnvironmentValue(L"SystemRoot");
  std::vector<std::wstring> entries = {
      L"SystemRoot=" + systemRoot,
      L"PATH=" + systemRoot + L"\\system32;" + systemRoot,
      L"TZ=UTC",
      L"SOURCE_DATE_EPOCH=1741305600",
  };
  // A setting of the call's own replaces the clean one of that name, as a
  // later setting does on Linux: Windows would take the first of two.
  for (const std::string& setting : settings) {
    const std::wstring wide = Wide(setting);
    const std::wstring name = wide.substr(0, wide.find(L'=') + 1);
    std::erase_if(entries, [&](const std::wstring& entry) {
      return ::CompareStringOrdinal(entry.c_str(), static_cast<int>(name.size()), name.c_str(),
                                    static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
    });
    entries.push_back(wide);
  }
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  std::wstring block;
  for (const std::wstring& entry : entries) block += entry + L'\0';
  return block + L'\0';
}

/// A handle the child inherits.
class InheritedFile {
 public:
  InheritedFile(const std::filesystem::path& path, DWORD access, DWORD disposition) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    handle_ = ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + path.string());
  }
  InheritedFile(const InheritedFile&) = delete;
  InheritedFile& operator=(const InheritedFile&) = delete;
  ~InheritedFile() { ::CloseHandle(handle_); }
  [[nodiscard]] HANDLE Handle() const { return handle_; }

 private:
  HANDLE handle_;
};

std::filesystem::path TestProgramDirectory() {
  std::wstring path(32768, L'\0');
  const DWORD size = ::GetModuleFileNameW(nullptr, path.data(), 32768);
  path.resize(size);
  return std::filesystem::path(path).parent_path();
}

}  // namespace

ProgramResult RunProgram(const std::filesystem::path& binary,
                         const std::filesystem::path& workingDirectory, const ProgramCall& call) {
  if (!call.Limits.empty()) throw std::invalid_argument("shell limits do not apply on Windows");
  const TempDirectory capture;
  if (call.Input) capture.WriteFile("in", *call.Input);

  const std::filesystem::path program =
      binary.is_relative() ? TestProgramDirectory() / binary : binary;
  std::wstring commandLine = Quoted(program.wstring());
  for (const std::string& word : call.Words) commandLine += L" " + Quoted(Wide(word));
  std::wstring environment = EnvironmentBlock(call.Environment);

  ProgramResult result;
  {
    const InheritedFile input(call.Input ? capture.Path() / "in" : std::filesystem::path("NUL"),
                              GENERIC_READ, OPEN_EXISTING);
    const InheritedFile out(capture.Path() / "out", GENERIC_WRITE, CREATE_ALWAYS);
    const InheritedFile err(capture.Path() / "err", GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input.Handle();
    startup.hStdOutput = out.Handle();
    startup.hStdError = err.Handle();
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                          CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                          workingDirectory.c_str(), &startup, &process)) {
      throw std::runtime_error("cannot start " + program.string());
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hProcess);
    result.ExitCode = static_cast<int>(exitCode);
  }
  result.Out = capture.ReadFile("out").value_or("");
  result.Err = capture.ReadFile("err").value_or("");
  return result;
}

bool ShellLimitsApply() { return false; }

bool HostHoldsLongNames() {
  static const bool kHolds = [] {
    const TempDirectory dir;
    const std::wstring name = (dir.Path() / std::wstring(255, L'\u00A0')).wstring();
    const HANDLE file = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    ::CloseHandle(file);
    return true;
  }();
  return kHolds;
}

// Windows has no setuid, and the tests' files have no POSIX permissions to try.
std::optional<std::string> AsAnotherUser(unsigned /*user*/) { return std::nullopt; }

}  // namespace vosket::testing
