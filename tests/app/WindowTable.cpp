/*
 * Lists the windows the tests open and check, one WindowRow each, with the main window first and
 * each dialog after it. Of each row's fields, the checks in WindowChecks.cpp read frame, which
 * chooses which title-bar and resize rule placementFaults applies, and controls, the object names
 * that controlFaults looks up one by one. Names such as P_Title and Btn_Cancel appear in many rows
 * without conflict, because each lookup searches only the window being checked.
 */
#include "WindowTable.h"

namespace cfq::test {

const std::vector<WindowRow>& windowTable()
{
    // A function-local static is built once, on the first call, and C++ makes that initialization
    // thread-safe. The returned reference stays valid until the program ends, and the const vector
    // cannot be changed by callers.
    static const std::vector<WindowRow> rows = {
        {"Main window", nullptr, "TFMavreloFirmWare", {694, 440}, -1, nullptr, Frame::FixedCloseBoxOnly, nullptr,
         {"L_SW_Code", "L_SW_Desc", "L_Begin", "Shape2", "L_Name_Conf", "L_Name_Conf_L2", "Btn_Info", "Btn_Opz",
          "Btn_Close", "L_Step_1", "L_Step_2", "L_Step_3", "L_Step_4", "L_Step_5", "Btn_New", "Btn_Open",
          "Btn_Prm_Gen", "Btn_EtherCAT_Set_Group", "Btn_EtherCAT_Set_Access", "Btn_EtherCAT_ESI_File",
          "Btn_CreateBin", "Shape1", "L_Varnic"}},
        {"New Configuration", "Btn_New", "TFNew_Project", {331, 162}, 100, nullptr, Frame::FixedCloseBoxOnly,
         "Btn_Cancel", {"P_Title", "L_SW_Code", "L_SW_Desc", "Label1", "E_New_Proj", "Btn_OK", "Btn_Cancel"}},
        {"Open Configuration", "Btn_Open", "TFOpenConf", {377, 351}, 200, nullptr, Frame::Resizable, "Btn_Cancel",
         {"P_Title", "L_SW_Code", "L_SW_Desc", "Label1", "ListBox1", "Btn_OK", "Btn_Cancel"}},
        {"Set Communication", "Btn_Prm_Gen", "TFParGen", {460, 700}, 400, nullptr, Frame::HeightOnly, "Btn_Cancel",
         {"P_Title", "L_SW_Code", "L_SW_Desc", "CPG", "CP_Ethernet_Connection", "CP_EtherCAT_Slave", "CP_Serial",
          "CP_Ethernet", "Btn_OK", "Btn_Cancel", "L_EthConn_Device_Name", "E_EthConn_Device_Name",
          "CB_EthConn_En_DHCP_Cable", "CB_EthConn_En_DHCP_WiFi", "CB_EthConn_Enable_DNS", "L_EthConn_Primary_DNS",
          "E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2", "E_EthConn_Pri_DNS_IP3", "E_EthConn_Pri_DNS_IP4",
          "L_EthConn_Secondary_DNS", "E_EthConn_Sec_DNS_IP1", "E_EthConn_Sec_DNS_IP2", "E_EthConn_Sec_DNS_IP3",
          "E_EthConn_Sec_DNS_IP4", "L_EtherCAT_Slave_Revision_Number", "E_EtherCAT_Slave_Revision_Number",
          "L_EtherCAT_Slave_Name", "E_EtherCAT_Slave_Name", "L_EtherCAT_Slave_Node_Address",
          "E_EtherCAT_Slave_Node_Address", "CB_EtherCAT_Slave_Clear_Data", "L_Serial_Serial", "CB_Serial_Serial",
          "L_Serial_Baudrate", "CB_Serial_Baudrate", "L_Serial_Parity", "Cb_Serial_Parity", "L_Serial_StopBits",
          "CB_Serial_StopBits", "L_Ethernet_IP", "E_Ethernet_IP1", "E_Ethernet_IP2", "E_Ethernet_IP3",
          "E_Ethernet_IP4", "L_Ethernet_SM", "E_Ethernet_SM1", "E_Ethernet_SM2", "E_Ethernet_SM3", "E_Ethernet_SM4",
          "CB_Ethernet_En_GAT", "E_Ethernet_GAT1", "E_Ethernet_GAT2", "E_Ethernet_GAT3", "E_Ethernet_GAT4"}},
        {"Set Group", "Btn_EtherCAT_Set_Group", "TFEtherCATSlave_Group", {800, 337}, 5300, nullptr,
         Frame::Resizable, "Btn_Cancel",
         {"P_Title", "L_SW_Code", "L_SW_Desc", "PageControl1", "ACG_Group_StoM", "ACG_Group_MtoS", "P_Button",
          "Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"}},
        {"Set Access", "Btn_EtherCAT_Set_Access", "TFEtherCATSlave", {1200, 337}, 1000, nullptr, Frame::Resizable,
         "Btn_Cancel",
         {"P_Title", "L_SW_Code", "L_SW_Desc", "PageControl1", "ASG_SlaveMaster", "ASG_MasterSlave", "P_Button",
          "Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow", "Btn_MoveUp",
          "Btn_MoveDown", "Btn_ImportCsv", "Btn_ExportCsv", "P_Map", "ProcessDataMap"}},
        {"ESI file", "Btn_EtherCAT_ESI_File", nullptr, {}, -1, nullptr, Frame::FixedCloseBoxOnly, nullptr, {}},
        {"Update Device", "Btn_CreateBin", "TFBoot", {449, 230}, 1202, nullptr, Frame::FixedCloseBoxOnly,
         "Btn_Cancel",
         {"P_Title", "L_SW_Code", "L_SW_Desc", "P_IP_Address", "L_IP_Address", "E_IP1", "E_IP2", "E_IP3", "E_IP4",
          "P_Options", "L_Update_Option", "CB_Update_Options", "CB_Update_Option_Read_Back", "P_Button",
          "Btn_Cancel", "Btn_Update"}},
        {"Options", "Btn_Opz", "TFSoftOptions", {509, 373}, 300, nullptr, Frame::FixedCloseBoxOnly, "Btn_Cancel",
         {"P_Title", "L_SW_Code", "L_SW_Desc", "PC_Options", "Btn_OK", "Btn_Cancel", "L_Sel_Lang", "L_Page_Lang",
          "I_L1", "L_L1", "I_L2", "L_L2", "I_L3", "L_L3", "CB_En_Con", "CB_Update", "Btn_Check_Update",
          "CB_Soft_Set_Jump_Table", "CB_DoubleClick_Auto_Size"}},
        {"About", "Btn_Info", "TFAbout", {425, 148}, -1, "About...", Frame::FixedCloseBoxOnly, "LbButton1",
         {"Image2", "Label1", "Label2", "Label9", "Label10", "Label12", "Label4", "LbButton1"}},
    };
    // The "ESI file" row has an empty controls list, so controlFaults reports nothing for it, and
    // its frame rule is still FixedCloseBoxOnly. Rows for FixedCloseBoxOnly windows expect equal
    // minimum and maximum sizes, while the Resizable and HeightOnly rows expect room to grow as
    // placementFaults checks.
    return rows;
}

} // namespace cfq::test
