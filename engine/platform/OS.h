// The one door to the operating system: paths, files and folders,
// environment, starting programs and sleeping. Everything else in the
// engine and game asks E2::OS::instance() rather than calling the system.
//
// Failures come back as results (false, -1 or an empty string); nothing
// throws or prints. An empty per-user folder means there is no safe place
// for saved files, and callers then skip saving.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace E2 {

class OS {
public:
    // The platform's implementation, created on first use and never destroyed.
    static OS* instance();

    virtual OS& assign(const OS& other);
    virtual ~OS();

    virtual std::string get_user_name() = 0;
    // The user's home folder; empty when it cannot be known.
    virtual std::string get_home_dir() = 0;
    // The platform's per-user settings folder; empty when there is none.
    virtual std::string get_prefs_dir() = 0;
    // The platform's per-user data folder + sub_path, created if missing;
    // empty (and nothing created) when there is no such folder. Check for
    // empty before adding a file name: join_path("", name) is the bare name,
    // which would land in the working folder.
    virtual std::string get_app_data_dir(const std::string& sub_path) = 0;
    virtual std::string get_temp_dir() = 0;
    // Starts the desktop's opener for url; the child's process id, or -1
    // when it could not be started. Does not wait.
    virtual int open_url(const std::string& url) = 0;
    // Starts program with args and ends this process with status 0. Returns
    // false, and the process goes on, when the program could not be started.
    virtual bool exec_replace(const std::string& program, const std::vector<std::string>& args) = 0;
    virtual int set_env(const std::string& name, const std::string& value) = 0;
    virtual void set_window_icon(const std::string& icon_name, int icon_number) = 0;
    virtual void after_open_url() = 0;
    virtual void spare_hook() = 0;
    virtual bool detect_flag() = 0;
    // detect_flag, asked once and remembered.
    virtual bool flag();
    virtual void sleep_ms(int milliseconds) = 0;
    virtual bool file_exists(const std::string& path) = 0;
    virtual std::string dirname(const std::string& path) = 0;
    virtual bool is_relative_path(const std::string& path) = 0;
    virtual bool is_absolute_path(const std::string& path) = 0;
    virtual std::string join_path(const std::string& a, const std::string& b) = 0;
    virtual bool remove_file(const std::string& path) = 0;
    virtual bool rename_file(const std::string& from, const std::string& to);
    virtual void after_make_app_data_dir(const std::string& folder, int created) = 0;
    virtual bool make_dir(const std::string& path) = 0;
    // Whether a folder stands at path (a link to one counts).
    virtual bool is_folder(const std::string& path) = 0;
    // Creates the folder and any missing parents. True when the folder is
    // there at the end, also when it was there already or another process
    // made it in the meantime; false when it could not be made.
    virtual bool make_dirs(const std::string& path);
    virtual int set_file_time(const std::string& path, std::time_t time) = 0;
    virtual std::string spare_string(const std::string& a, const std::string& b) = 0;
    virtual int spare_query_1() = 0;
    virtual int spare_query_2() = 0;
    virtual int spare_query_3() = 0;
    virtual bool is_executable_file(const std::string& path) = 0;
    virtual bool find_executable(const std::string& name, std::string& out) = 0;
    virtual bool find_any_executable(const std::vector<std::string>& names, std::string& out);

    // An advisory lock that one process at a time may hold on a folder.
    enum class RunLock {
        held,         // this process holds it until it ends
        busy,         // another process holds it
        unavailable,  // no folder there that can be written, or its file system has no such locks
        refused,      // the folder can be written, but its lock cannot be had (errno says why)
    };
    // Takes the lock on the folder at path itself and holds it for the rest
    // of the run; nothing is created and nothing inside the folder is
    // opened, so whatever stands in it cannot redirect or stall the lock.
    // Never waits. The system lets go of it when the process ends, however
    // it ends, so a program that died never keeps it.
    virtual RunLock lock_for_run(const std::string& path) = 0;
    // A write past the process's file-size limit then fails with an error
    // (EFBIG) for the writer to handle, instead of killing the process.
    virtual void ignore_file_size_signal() = 0;
    // From now on a hang-up (the terminal closed) does what a termination
    // request does at this moment; call again after that changed. Nothing
    // changes for a process told to ignore hang-ups.
    virtual void hang_up_as_terminate() = 0;

protected:
    OS() = default;
    OS(const OS&) = default;
    OS& operator=(const OS&) = default;

    int flag_known = 0;
    std::uint8_t flag_value = 0;
};

}  // namespace E2
