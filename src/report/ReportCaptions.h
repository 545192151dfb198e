#pragma once

#include <array>

// Captions the report shares with the windows whose values it lists, by
// their index in the text table: the Set Communication dialog's panels and
// labels, the variable editor's tabs, column headers and map, the group
// editor's column headers.
namespace cfq::captions {

inline constexpr int kEthernetConnection = 1544;
inline constexpr int kEtherCATSlave = 406;
inline constexpr int kSerial = 449;
inline constexpr int kEthernet = 693;
inline constexpr int kDeviceName = 1545;
inline constexpr int kDhcpCable = 1547;
inline constexpr int kDhcpWiFi = 1549;
inline constexpr int kEnableDns = 1551;
inline constexpr int kPrimaryDns = 1553;
inline constexpr int kSecondaryDns = 1558;
inline constexpr int kRevisionNumber = 413;
inline constexpr int kSlaveName = 415;
inline constexpr int kNodeAddress = 987;
inline constexpr int kClearData = 1684;
inline constexpr int kSerialInterface = 450;
inline constexpr int kBaudRate = 452;
inline constexpr int kParity = 454;
inline constexpr int kStopBits = 456;
inline constexpr int kIpAddress = 694;
inline constexpr int kSubnetMask = 699;
inline constexpr int kGateway = 704;
inline constexpr int kMap = 1080;
inline constexpr int kGroupNumber = 5316;
inline constexpr int kGroupName = 5317;
inline constexpr int kGroupMnemonic = 5318;
inline constexpr int kGroupSize = 5323;
inline constexpr int kVariableName = 1019;

// The column headers of each direction's grid: N, Enable, then the fields in
// grid order (the Master To Slave grid has no Init Value).
inline constexpr std::array<int, 10> kSlaveToMasterHeaders = {1014, 1015, 1016, 1017, 1019,
                                                              1020, 1021, 1022, 1059, 1023};
inline constexpr std::array<int, 9> kMasterToSlaveHeaders = {1036, 1037, 1038, 1039, 1040,
                                                             1041, 1042, 1060, 1043};

} // namespace cfq::captions
