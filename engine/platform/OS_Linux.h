// E2::OS on Linux, built on POSIX calls. The desktop's opener for URLs is
// xdg-open.
//
// Per-user folders follow the XDG base directories, so saved files sit where
// a Linux user looks for them and obey the variables the user set:
// - home: $HOME when it is an absolute path, else the password database's
//   entry for the real user when that is absolute, else none;
// - settings (get_prefs_dir): $XDG_CONFIG_HOME when absolute, else
//   home/.config;
// - data (get_app_data_dir): $XDG_DATA_HOME when absolute, else
//   home/.local/share.
// A relative value counts as unset: it would follow the working folder.
#pragma once

#include "engine/platform/OS.h"

struct passwd;

namespace E2 {

class OS_Linux : public OS {
public:
    OS_Linux() = default;
    OS_Linux(const OS_Linux&) = default;
    OS_Linux& operator=(const OS_Linux&) = default;

    using OS::assign;
    OS_Linux& assign(const OS_Linux& other);

    std::string get_user_name() override;
    std::string get_home_dir() override;
    std::string get_prefs_dir() override;
    std::string get_app_data_dir(const std::string& sub_path) override;
    std::string get_temp_dir() override;
    int open_url(const std::string& url) override;
    bool exec_replace(const std::string& program, const std::vector<std::string>& args) override;
    int set_env(const std::string& name, const std::string& value) override;
    void set_window_icon(const std::string& icon_name, int icon_number) override;
    void after_open_url() override;
    void spare_hook() override;
    bool detect_flag() override;
    void sleep_ms(int milliseconds) override;
    bool file_exists(const std::string& path) override;
    std::string dirname(const std::string& path) override;
    bool is_relative_path(const std::string& path) override;
    bool is_absolute_path(const std::string& path) override;
    std::string join_path(const std::string& a, const std::string& b) override;
    bool remove_file(const std::string& path) override;
    void after_make_app_data_dir(const std::string& folder, int created) override;
    bool make_dir(const std::string& path) override;
    bool is_folder(const std::string& path) override;
    int set_file_time(const std::string& path, std::time_t time) override;
    std::string spare_string(const std::string& a, const std::string& b) override;
    int spare_query_1() override;
    int spare_query_2() override;
    int spare_query_3() override;
    bool is_executable_file(const std::string& path) override;
    bool find_executable(const std::string& name, std::string& out) override;
    RunLock lock_for_run(const std::string& path) override;
    void ignore_file_size_signal() override;
    void hang_up_as_terminate() override;

protected:
    // The password database entry of the real user; null when there is none.
    virtual const struct passwd* password_entry();

private:
    // The folder the absolute path in variable names, else below_home in the
    // home folder; empty with neither.
    std::string base_dir(const char* variable, const char* below_home);
};

}  // namespace E2
