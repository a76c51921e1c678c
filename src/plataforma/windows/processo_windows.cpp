#include "plataforma/windows/processo_windows.hpp"

#include <aclapi.h>
#include <sddl.h>

#include <cstdio>
#include <iostream>
#include <random>
#include <vector>

#include "plataforma/windows/linha_de_comando.hpp"
#include "plataforma/windows/win32.hpp"

namespace vorlane::windows {
namespace fs = std::filesystem;
namespace {

// Detached, inheriting no handle of ours, in its own process group.
Status iniciar_programa(const fs::path& programa, std::span<const std::wstring> argumentos, std::string_view o_que) {
  std::wstring linha = linha_de_comando(programa.wstring(), argumentos);
  STARTUPINFOW inicio{};
  inicio.cb = sizeof inicio;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(programa.c_str(), linha.data(), nullptr, nullptr, FALSE,
                      CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT, nullptr, nullptr, &inicio, &info))
    return erro_do_windows(o_que);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return Ok{};
}

// The folder itself, not a link or junction, made ours alone: a protected DACL granting only this
// user, whatever it inherited or was given before.
Status tornar_pasta_privada(const fs::path& pasta) {
  if (pasta.empty() || !pasta.has_parent_path()) return Erro{"pasta do pacote desconhecida"};
  std::error_code ignorado;
  fs::create_directories(pasta.parent_path(), ignorado);
  if (!CreateDirectoryW(pasta.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return erro_do_windows("não foi possível criar " + estreito(pasta.wstring()));
  Handle dir(CreateFileW(pasta.c_str(), READ_CONTROL | WRITE_DAC, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (dir.get() == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(dir.get(), &info) ||
      !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return Erro{estreito(pasta.wstring()) + " não é uma pasta"};
  // This user's SID, in an access list of its own.
  Handle token;
  HANDLE t = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &t)) return erro_do_windows("usuário desconhecido");
  token.reset(t);
  DWORD tamanho = 0;
  GetTokenInformation(token.get(), TokenUser, nullptr, 0, &tamanho);
  std::vector<std::uint8_t> usuario(tamanho);
  if (!GetTokenInformation(token.get(), TokenUser, usuario.data(), tamanho, &tamanho))
    return erro_do_windows("usuário desconhecido");
  PSID sid = reinterpret_cast<TOKEN_USER*>(usuario.data())->User.Sid;
  EXPLICIT_ACCESSW acesso{};
  acesso.grfAccessPermissions = GENERIC_ALL;
  acesso.grfAccessMode = SET_ACCESS;
  acesso.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
  acesso.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  acesso.Trustee.TrusteeType = TRUSTEE_IS_USER;
  acesso.Trustee.ptstrName = static_cast<LPWSTR>(sid);
  PACL lista = nullptr;
  if (DWORD r = SetEntriesInAclW(1, &acesso, nullptr, &lista); r != ERROR_SUCCESS)
    return erro_do_windows("não foi possível restringir " + estreito(pasta.wstring()), r);
  DWORD r = SetSecurityInfo(dir.get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, lista, nullptr);
  LocalFree(lista);
  if (r != ERROR_SUCCESS) return erro_do_windows("não foi possível restringir " + estreito(pasta.wstring()), r);
  return Ok{};
}

// Written through one handle, then read and started while a read handle that shares neither writing
// nor deletion is open: from the check to the start nobody can change, rename or replace the file.
class PacoteWindows final : public Pacote {
 public:
  PacoteWindows(fs::path caminho, Handle escrita) : caminho_(std::move(caminho)), escrita_(std::move(escrita)) {}
  ~PacoteWindows() override {
    escrita_.reset();
    leitura_.reset();
    if (!iniciado_) DeleteFileW(caminho_.c_str());
  }

  Status gravar(std::span<const std::uint8_t> pedaco) override {
    if (!escrita_) return Erro{"pacote já concluído"};
    while (!pedaco.empty()) {
      DWORD n = 0;
      auto quanto = static_cast<DWORD>(std::min<std::size_t>(pedaco.size(), 1u << 30));
      if (!WriteFile(escrita_.get(), pedaco.data(), quanto, &n, nullptr) || n == 0)
        return erro_do_windows("não foi possível gravar o pacote");
      pedaco = pedaco.subspan(n);
    }
    return Ok{};
  }

  Status concluir() override {
    if (!escrita_) return Erro{"pacote já concluído"};
    BY_HANDLE_FILE_INFORMATION escrito{};
    bool gravado = FlushFileBuffers(escrita_.get()) && GetFileInformationByHandle(escrita_.get(), &escrito);
    // Closed before reopening: a handle that shares no writing cannot be opened while one writes.
    escrita_.reset();
    if (!gravado) return erro_do_windows("não foi possível gravar o pacote");
    Handle leitura(CreateFileW(caminho_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    BY_HANDLE_FILE_INFORMATION lido{};
    if (leitura.get() == INVALID_HANDLE_VALUE) {
      leitura.release();
      return erro_do_windows("não foi possível reabrir o pacote");
    }
    // In the moment between the two handles the name could only have changed hands in a folder that
    // is ours alone; it is the same file or nothing.
    if (!GetFileInformationByHandle(leitura.get(), &lido) ||
        lido.dwVolumeSerialNumber != escrito.dwVolumeSerialNumber || lido.nFileIndexHigh != escrito.nFileIndexHigh ||
        lido.nFileIndexLow != escrito.nFileIndexLow)
      return Erro{"o pacote foi trocado antes de ser lido"};
    leitura_ = std::move(leitura);
    return Ok{};
  }

  Status ler(const std::function<void(std::span<const std::uint8_t>)>& ao_pedaco) override {
    if (!leitura_) return Erro{"pacote não concluído"};
    LARGE_INTEGER inicio{};
    if (!SetFilePointerEx(leitura_.get(), inicio, nullptr, FILE_BEGIN)) return erro_do_windows("pacote ilegível");
    std::vector<std::uint8_t> bloco(1 << 16);
    for (;;) {
      DWORD n = 0;
      if (!ReadFile(leitura_.get(), bloco.data(), static_cast<DWORD>(bloco.size()), &n, nullptr))
        return erro_do_windows("pacote ilegível");
      if (n == 0) return Ok{};
      ao_pedaco({bloco.data(), n});
    }
  }

  Status iniciar(std::span<const std::string> argumentos) override {
    if (!leitura_) return Erro{"pacote não concluído"};
    std::vector<std::wstring> largos;
    for (const auto& a : argumentos) largos.push_back(largo(a));
    if (auto r = iniciar_programa(caminho_, largos, "não foi possível iniciar o instalador"); !r) return r;
    iniciado_ = true;
    return Ok{};
  }

 private:
  fs::path caminho_;
  Handle escrita_;
  Handle leitura_;
  bool iniciado_ = false;
};

}  // namespace

fs::path caminho_do_executavel() {
  std::vector<wchar_t> caminho(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
    if (n == 0) return {};
    if (n < caminho.size()) return fs::path(std::wstring(caminho.data(), n));
    caminho.resize(caminho.size() * 2);
  }
}

Resultado<std::unique_ptr<Pacote>> ProcessoWindows::criar_pacote(const fs::path& pasta) {
  if (auto r = tornar_pasta_privada(pasta); !r) return r.erro();
  std::random_device aleatorio;
  wchar_t nome[40];
  std::swprintf(nome, 40, L"pacote-%08x%08x.exe", aleatorio(), aleatorio());
  auto caminho = pasta / nome;
  // CREATE_NEW: made here and now, never an existing file; shared for reading only while written.
  Handle escrita(CreateFileW(caminho.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
  if (escrita.get() == INVALID_HANDLE_VALUE) {
    escrita.release();
    return erro_do_windows("não foi possível criar o pacote em " + estreito(pasta.wstring()));
  }
  return std::unique_ptr<Pacote>(std::make_unique<PacoteWindows>(caminho, std::move(escrita)));
}

Erro ProcessoWindows::reiniciar() {
  if (antes_de_reiniciar_) antes_de_reiniciar_();
  if (auto r = iniciar_programa(executavel_, {}, "não foi possível reiniciar " + estreito(executavel_.wstring())); !r)
    return r.erro();
  encerrar(0);
  return Erro{"o processo não terminou"};
}

// Like on Linux, no destructors: the webview's own threads are still running.
void ProcessoWindows::encerrar(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
}

}  // namespace vorlane::windows
