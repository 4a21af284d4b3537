// The JSON key vocabulary of the reports. The maker's statistics database is
// keyed by these exact texts, misspellings included ("donwload", "amazom",
// "contine"), so every builder takes its keys from here and none is typed twice.
#pragma once

namespace lm::keys {

// Report channel sent with every post (a form field and the "?index=" query), not a key.
constexpr char kCommonSoftInstall[] = "common_soft_install";

// Envelope sections.
constexpr char kUserInfo[] = "user_info";
constexpr char kApp[] = "app";
constexpr char kInstall[] = "install";
constexpr char kInstallWay[] = "install_way";

// "app" (table A).
constexpr char kLanguage[] = "language";
constexpr char kSystemVersion[] = "system_version";
constexpr char kId[] = "id";
constexpr char kType[] = "type";
constexpr char kVersion[] = "version";
constexpr char kClientId[] = "client_id";
constexpr char kAppName[] = "app_name";
constexpr char kAppFrom[] = "app_from";
constexpr char kMachineId[] = "machine_id";

// "install" of both reports.
constexpr char kDataVersion[] = "data_version";
constexpr char kUuid[] = "uuid";
constexpr char kOption[] = "option";
constexpr char kSource[] = "source";
constexpr char kSystemType[] = "system_type";
constexpr char kLocalTime[] = "localtime";
constexpr char kInstallStatus[] = "install_status";
constexpr char kInstallType[] = "install_type";
constexpr char kSilent[] = "silent";
constexpr char kHasKavrixCookie[] = "has_kavrix_cookie";
constexpr char kHasMarlowindCookie[] = "has_marlowind_cookie";

// "install" of the finish report only.
constexpr char kSystemLanguage[] = "system_language";
constexpr char kAmazonDownload[] = "amazon_download";
constexpr char kShowThankyou[] = "show_thankyou";
constexpr char kDownloadLastError[] = "download_last_error";
constexpr char kInstallLastError[] = "install_last_error";
constexpr char kDownloadSecond[] = "download_second";
constexpr char kDownloadTimeString[] = "download_time_string";
constexpr char kInstallSecond[] = "install_second";
constexpr char kInstallTimeString[] = "install_time_string";
constexpr char kAppRunSecond[] = "app_run_second";
constexpr char kAppRuntimeString[] = "app_runtime_string";
constexpr char kProgressRate[] = "progress_rate";
constexpr char kSpeedString[] = "speed_string";
constexpr char kAverageSpeedString[] = "average_speed_string";
constexpr char kSpeed[] = "speed";
constexpr char kAverageSpeed[] = "average_speed";
constexpr char kAutoInstall[] = "auto_install";
constexpr char kRunApp[] = "run_app";
constexpr char kAutoRunApp[] = "auto_run_app";
constexpr char kUacContine[] = "uac_contine";
constexpr char kUacShow[] = "uac_show";
constexpr char kUacDlgContine[] = "uac_dlg_contine";
constexpr char kUacDlgShow[] = "uac_dlg_show";
constexpr char kShellexeReturn[] = "shellexe_return";
constexpr char kUseCookiesToken[] = "use_cookies_token";
constexpr char kUseCookiesTokenError[] = "use_cookies_token_error";
constexpr char kChangeInstallPath[] = "change_install_path";
constexpr char kAddPlan[] = "add_plan";
constexpr char kCreateDesktop[] = "create_desktop";
constexpr char kDownloadAmazomSizeKb[] = "download_amazom_size_kb";
constexpr char kRepairUseAmazom[] = "repair_use_amazom";
constexpr char kFailUseAmazom[] = "fail_use_amazom";
constexpr char kTimeoutUseAmazom[] = "timeout_use_amazom";
constexpr char kSuccessUseAmazom[] = "success_use_amazom";
constexpr char kRepairLink[] = "repair_link";
constexpr char kCloseWay[] = "close_way";
constexpr char kCurlError[] = "curl_error";
constexpr char kLastFailLink[] = "last_fail_link";
constexpr char kDetailFailureReason[] = "detail_failure_reason";
constexpr char kAllUrlInfo[] = "all_url_info";
constexpr char kAllUrlInfoStr[] = "all_url_info_str";
constexpr char kUsedUrlInfo[] = "used_url_info";
constexpr char kUsedUrlInfoStr[] = "used_url_info_str";

// "user_info" (table D).
constexpr char kMail[] = "mail";
constexpr char kTokenId[] = "token_id";

// Mirror entry (table E).
constexpr char kInvalid[] = "invalid";
constexpr char kDomain[] = "domain";
constexpr char kPingTime[] = "ping_time";
constexpr char kPing[] = "ping";
constexpr char kIsFull[] = "is_full";
constexpr char kCfgFileSizeKb[] = "cfg_file_size_kb";
constexpr char kWebFileSizeKb[] = "web_file_size_kb";
constexpr char kDownloadFileSizeKb[] = "download_file_size_kb";
constexpr char kSwitchAmazon[] = "switch_amazon";
constexpr char kSwitchAmazonReason[] = "switch_amazon_reason";

// Part of the vocabulary, emitted by no report of this installer.
constexpr char kStartMode[] = "start_mode";
constexpr char kInstallStep[] = "install_step";
constexpr char kFullUninstall[] = "full_uninstall";
constexpr char kUninstallReason[] = "uninstall_reason";
constexpr char kUninstallDetailReason[] = "uninstall_detail_reason";

// Install status words (misspellings are the database's).
constexpr char kStatusStart[] = "start";
constexpr char kStatusCancel[] = "cancel";
constexpr char kStatusDownloadCancel[] = "donwload_cancel";
constexpr char kStatusSuccess[] = "success";
constexpr char kStatusUacCancel[] = "uac_cancel";
constexpr char kStatusInstallCancel[] = "install_cancel";
constexpr char kStatusInstallFail[] = "install_fail";
constexpr char kStatusDownloadFail[] = "downLoad_fail";

}  // namespace lm::keys
