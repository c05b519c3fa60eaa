<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AutomaticWrite</name>
    <message>
        <source>Waiting for this board to be unplugged from %1, then for the next one…</source>
        <translation>等待从 %1 拔下这块板，然后等待下一块…</translation>
    </message>
    <message>
        <source>Waiting for a board on %1… (%2 is another port)</source>
        <translation>等待 %1 上的板…（%2 是另一个端口）</translation>
    </message>
    <message>
        <source>Waiting for a board on %1…</source>
        <translation>等待 %1 上的板…</translation>
    </message>
    <message>
        <source>USB %1 (%2)</source>
        <translation>USB %1（%2）</translation>
    </message>
    <message>
        <source>a device not on USB</source>
        <translation>非 USB 设备</translation>
    </message>
    <message>
        <source>USB %1</source>
        <translation>USB %1</translation>
    </message>
    <message>
        <source>USB %1, serial %2</source>
        <translation>USB %1，序列号 %2</translation>
    </message>
    <message>
        <source>Not written: %1 holds %2, where the first board was %3. Unplug it, or write it with %4.</source>
        <translation>未写入：%1 上是 %2，而第一块板是 %3。请拔下它，或用“%4”写入。</translation>
    </message>
</context>
<context>
    <name>BenchLogFile</name>
    <message>
        <source>Cannot open the bench log %1: %2</source>
        <translation>无法打开工位日志 %1：%2</translation>
    </message>
    <message>
        <source>The bench log %1 is not a file</source>
        <translation>工位日志 %1 不是文件</translation>
    </message>
    <message>
        <source>Cannot read the bench log %1: %2</source>
        <translation>无法读取工位日志 %1：%2</translation>
    </message>
    <message>
        <source>Only the first GiB of the bench log %1 is shown</source>
        <translation>工位日志 %1 仅显示前 1 GiB</translation>
    </message>
    <message>
        <source>Lines of the bench log %1 longer than 256 KiB passed over: %2</source>
        <translation>工位日志 %1 中超过 256 KiB 的行已跳过：%2</translation>
    </message>
</context>
<context>
    <name>BrokerFeed</name>
    <message>
        <source>The station file names no broker: the line&apos;s results cannot be shown.</source>
        <translation>工位文件未指定代理服务器：无法显示产线的结果。</translation>
    </message>
    <message>
        <source>The line&apos;s broker cannot be reached.</source>
        <translation>无法连接产线的代理服务器。</translation>
    </message>
    <message>
        <source>The line&apos;s broker refused the station&apos;s credentials.</source>
        <translation>产线的代理服务器拒绝了工位的凭据。</translation>
    </message>
    <message>
        <source>The line&apos;s broker&apos;s certificate is not signed by the station&apos;s CA.</source>
        <translation>产线代理服务器的证书未由工位的 CA 签发。</translation>
    </message>
    <message>
        <source>The station&apos;s credentials file cannot be used: %1</source>
        <translation>无法使用工位的凭据文件：%1</translation>
    </message>
    <message>
        <source>The station file is refused: %1</source>
        <translation>未使用工位文件：%1</translation>
    </message>
    <message>
        <source>The line&apos;s results are not kept on this PC: %1</source>
        <translation>产线的结果未保存在本机：%1</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Write STM</source>
        <translation>写入 STM</translation>
    </message>
</context>
<context>
    <name>ConsoleCaptions</name>
    <message>
        <source>Write again</source>
        <translation>再次写入</translation>
    </message>
    <message>
        <source>Remove read protection…</source>
        <translation>解除读保护…</translation>
    </message>
</context>
<context>
    <name>ConsoleLog</name>
    <message>
        <source>Command: %1
</source>
        <translation>命令：%1
</translation>
    </message>
    <message>
        <source>Firmware: %1
</source>
        <translation>固件：%1
</translation>
    </message>
    <message>
        <source>SHA-256: %1
</source>
        <translation>SHA-256：%1
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file is gone
</source>
        <translation>SHA-256：无，文件已不存在
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file cannot be read
</source>
        <translation>SHA-256：无，文件无法读取
</translation>
    </message>
    <message>
        <source>Result: none yet, %1 is still running
</source>
        <translation>结果：尚无，%1 仍在运行
</translation>
    </message>
    <message>
        <source>Result: %1
</source>
        <translation>结果：%1
</translation>
    </message>
</context>
<context>
    <name>ConsoleText</name>
    <message>
        <source>%1 is running.</source>
        <translation>%1 正在运行。</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 崩溃了。</translation>
    </message>
    <message>
        <source>%1 finished successfully.</source>
        <translation>%1 已成功完成。</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2.</source>
        <translation>%1 失败，退出状态为 %2。</translation>
    </message>
    <message numerus="yes">
        <source>[%n bytes of output not shown: they came faster than the window could take them]</source>
        <translation>
            <numerusform>[有 %n 字节输出未显示：输出速度超过了窗口的处理能力]</numerusform>
        </translation>
    </message>
    <message>
        <source>[The start of the output is left out: the window keeps only its latest lines]</source>
        <translation>[输出的开头部分已省略：窗口只保留最新的若干行]</translation>
    </message>
    <message>
        <source>%1 is still running. Stop it?

Stopping a write midway leaves the chip partly written; write it again before you use it.</source>
        <translation>%1 仍在运行。要停止吗？

中途停止写入会使芯片只写入了一部分；使用前请重新写入。</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>two sentences in a row</comment>
        <translation>%1%2</translation>
    </message>
</context>
<context>
    <name>ConsoleTitle</name>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>正在启动</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <source>Copy log</source>
        <translation>复制日志</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>保存日志…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>命令行</translation>
    </message>
    <message>
        <source>Tool output</source>
        <translation>工具输出</translation>
    </message>
    <message>
        <source>Write progress</source>
        <translation>写入进度</translation>
    </message>
    <message>
        <source>Run record</source>
        <translation>运行记录</translation>
    </message>
    <message>
        <source>Rate and time left</source>
        <translation>速率和剩余时间</translation>
    </message>
    <message>
        <source>Runs of this console</source>
        <translation>本控制台的运行记录</translation>
    </message>
    <message>
        <source>Totals of this console</source>
        <translation>本控制台的合计</translation>
    </message>
    <message>
        <source>Write the same file again, to the next board (Ctrl+R)</source>
        <translation>将同一文件再次写入下一块板子 (Ctrl+R)</translation>
    </message>
    <message>
        <source>Lift the chip&apos;s read protection, which erases the whole chip</source>
        <translation>解除芯片的读保护，这会擦除整个芯片</translation>
    </message>
    <message>
        <source>Not recorded: %1</source>
        <translation>未记录：%1</translation>
    </message>
    <message>
        <source>Not in the bench log: %1</source>
        <translation>未写入台架日志：%1</translation>
    </message>
    <message>
        <source>Recorded in %1</source>
        <translation>已记录到 %1</translation>
    </message>
    <message>
        <source>Firmware %1 (SHA-256 %2).</source>
        <translation>固件 %1（SHA-256 %2）。</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>固件 %1。</translation>
    </message>
    <message>
        <source>The console ended while %1 ran, and the write was cut: the board holds part of the image at most. Write it again from the main window.</source>
        <translation>控制台在 %1 运行期间关闭，写入被中断：板子上最多只有部分镜像。请在主窗口中重新写入。</translation>
    </message>
    <message>
        <source>%1 has changed since the last run.

Last run wrote: SHA-256 %2
The file now: SHA-256 %3

Write the new file to the next board?</source>
        <translation>%1 自上次运行以来已更改。

上次运行写入：SHA-256 %2
文件当前：SHA-256 %3

将新文件写入下一块板子吗？</translation>
    </message>
    <message>
        <source>Write the new file</source>
        <translation>写入新文件</translation>
    </message>
    <message>
        <source>Remove the read protection of the chip on %1?

This erases the whole chip: all of its flash, whatever it holds. The firmware can be written again afterwards.

It runs:
%2</source>
        <translation>要解除 %1 上芯片的读保护吗？

这会擦除整个芯片：其全部闪存，无论其中存有什么。之后可以重新写入固件。

将运行：
%2</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>保存日志</translation>
    </message>
    <message>
        <source>Text files (*.log *.txt);;All files (*)</source>
        <translation>文本文件 (*.log *.txt);;所有文件 (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>无法将日志保存到 %1：%2</translation>
    </message>
    <message>
        <source>Write each board as it is plugged in</source>
        <translation>每块板插入时自动写入</translation>
    </message>
    <message>
        <source>Write the same file to each board plugged in on this port, with no reminder</source>
        <translation>将同一文件写入插在此端口上的每块板，不再提醒</translation>
    </message>
    <message>
        <source>Automatic write</source>
        <translation>自动写入</translation>
    </message>
    <message>
        <source>Copy the command, the firmware, the output and the result to the clipboard</source>
        <translation>将命令、固件、输出和结果复制到剪贴板</translation>
    </message>
    <message>
        <source>Save the command, the firmware, the output and the result as a text file</source>
        <translation>将命令、固件、输出和结果保存为文本文件</translation>
    </message>
    <message>
        <source>The board was unplugged while %1 ran: it holds part of the image at most.</source>
        <translation>%1 运行期间板被拔下：它最多只含有部分映像。</translation>
    </message>
    <message>
        <source>A board is plugged in, and not written while this console asks a question.</source>
        <translation>已插入一块板，但此控制台提问期间不会写入。</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>未写入：%1</translation>
    </message>
    <message>
        <source>Not written: %1 has changed since the last run. Write again writes the new file.</source>
        <translation>未写入：%1 自上次运行后已更改。“再次写入”会写入新文件。</translation>
    </message>
    <message>
        <source>Result and hint</source>
        <translation>结果与提示</translation>
    </message>
    <message>
        <source>Show output</source>
        <translation>显示输出</translation>
    </message>
    <message>
        <source>Hide output</source>
        <translation>隐藏输出</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>This console&apos;s relay has ended, so %1 is not possible here any more. Write the next board from the main window.</source>
        <translation>此控制台的中继进程已结束，因此这里无法再使用“%1”。请从主窗口写入下一块板。</translation>
    </message>
    <message>
        <source>Failed: %1 changed while %2 wrote it, so the board holds an unknown mix of the old and the new file. Press %3 to write it again.</source>
        <translation>失败：%2 写入时 %1 发生了变化，因此电路板中是新旧文件的未知混合。请按 %3 重新写入。</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Stop %1 (Escape)</source>
        <translation>停止 %1（Esc）</translation>
    </message>
    <message>
        <source>This console cannot be brought forward from the line view: %1.</source>
        <translation>无法从产线视图将此控制台调到前台：%1。</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>未写入：%1。</translation>
    </message>
    <message>
        <source>Serial number %1, written as SHA-256 %2.</source>
        <translation>序列号 %1，写入内容的 SHA-256 为 %2。</translation>
    </message>
</context>
<context>
    <name>DeliveryLine</name>
    <message>
        <source>Result sent to the line</source>
        <translation>结果已发送到产线</translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message>
        <source>a device, but not a terminal</source>
        <translation>一个设备，但不是终端</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>一个命名管道</translation>
    </message>
    <message>
        <source>(version unknown)</source>
        <translation>（版本未知）</translation>
    </message>
    <message>
        <source>The port %1 does not exist, and a %2 adapter is plugged in: brltty, the braille display service installed here, takes such adapters as soon as they are plugged in, and their port goes away. Remove brltty with the command below, unplug the adapter and plug it in again, then press %3.</source>
        <translation>端口 %1 不存在，而且插着一个 %2 适配器：本机安装的盲文显示器服务 brltty 会在此类适配器插入后立即占用它们，使其端口消失。请用下面的命令卸载 brltty，拔下适配器再重新插上，然后按“%3”。</translation>
    </message>
    <message>
        <source>The port %1 does not exist. Check the adapter&apos;s USB cable, then pick the port again from the list in the main window and press %2 there.</source>
        <translation>端口 %1 不存在。请检查适配器的 USB 线缆，然后在主窗口的列表中重新选择端口，并在那里按“%2”。</translation>
    </message>
    <message>
        <source>%1 is not a serial port: it is %2. Pick the adapter&apos;s port from the list in the main window, then press %3 there.</source>
        <translation>%1 不是串口，而是%2。请在主窗口的列表中选择适配器的端口，然后在那里按“%3”。</translation>
    </message>
    <message>
        <source>This user is in the group %2 that may open %1, but this login does not have the group yet: it was joined after logging in. Log out and in again (or restart), then press %3 in the main window.</source>
        <translation>此用户属于可以打开 %1 的 %2 组，但本次登录尚未获得该组：加入该组是在登录之后。请注销并重新登录（或重启），然后在主窗口中按“%3”。</translation>
    </message>
    <message>
        <source>This user may not open %1; it belongs to the group %2. Join that group with the command below, then log out and in again.</source>
        <translation>此用户无权打开 %1；它属于 %2 组。请用下面的命令加入该组，然后注销并重新登录。</translation>
    </message>
    <message>
        <source>The port %1 is in use by another Quellart console (pid %2): its write is still running. Wait for it to finish, or stop it in that console, then press %3.</source>
        <translation>端口 %1 正被另一个 Quellart 控制台（pid %2）使用：其写入仍在进行。请等待其完成，或在该控制台中停止它，然后按“%3”。</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program%2. Close it there, then press %3.</source>
        <translation>端口 %1 正被另一个程序使用%2。请在那里关闭它，然后按“%3”。</translation>
    </message>
    <message>
        <source>The port %1 could not be set up as a serial port. Check that it is the adapter&apos;s port, then press %2.</source>
        <translation>无法将端口 %1 设置为串口。请确认它是适配器的端口，然后按“%2”。</translation>
    </message>
    <message>
        <source>The chip does not answer, and ModemManager runs here: it probes a new ttyACM port as a modem and garbles the bootloader&apos;s start. Stop it with the command below, then press %1.</source>
        <translation>芯片没有应答，而本机正在运行 ModemManager：它会把新的 ttyACM 端口当作调制解调器探测，从而扰乱引导加载程序的启动。请用下面的命令停止它，然后按“%1”。</translation>
    </message>
    <message>
        <source>The chip does not answer. Check that BOOT0 is high so that the chip starts in its bootloader, that the adapter&apos;s RTS line drives the chip&apos;s reset, that TX and RX are crossed (adapter TX to chip RX), and that %1 is the adapter&apos;s port. Then press %2. Some adapters only manage a slower rate; the command below writes at 19200 baud.</source>
        <translation>芯片没有应答。请检查：BOOT0 为高电平，使芯片从其引导加载程序启动；适配器的 RTS 线连接芯片的复位；TX 与 RX 交叉连接（适配器 TX 接芯片 RX）；%1 是适配器的端口。然后按“%2”。有些适配器只能以较低速率工作；下面的命令以 19200 波特写入。</translation>
    </message>
    <message>
        <source>No firmware file was chosen. Choose one with %1 in the main window, then press %2 there.</source>
        <translation>未选择固件文件。请在主窗口中用“%1”选择一个，然后在那里按“%2”。</translation>
    </message>
    <message>
        <source>No serial port was chosen. Click into the port box in the main window and pick the adapter&apos;s port from the list, then press %1 there.</source>
        <translation>未选择串口。请点击主窗口中的端口框，从列表中选择适配器的端口，然后在那里按“%1”。</translation>
    </message>
    <message>
        <source>This user may not read the firmware file %1. Make it readable, or choose a copy with %2 in the main window, then press %3 there.</source>
        <translation>此用户无权读取固件文件 %1。请使其可读，或在主窗口中用“%2”选择一个副本，然后在那里按“%3”。</translation>
    </message>
    <message>
        <source>The firmware file %1 does not exist. Choose it again with %2 in the main window, then press %3 there.</source>
        <translation>固件文件 %1 不存在。请在主窗口中用“%2”重新选择，然后在那里按“%3”。</translation>
    </message>
    <message>
        <source>The chip answers with the device ID %1, which stm32flash %2, the version installed here, does not know: the chip is newer than this stm32flash. Install a later stm32flash that lists this ID, then press %3.</source>
        <translation>芯片应答的设备 ID 为 %1，本机安装的 stm32flash %2 不认识它：该芯片比此 stm32flash 更新。请安装支持此 ID 的更新版 stm32flash，然后按“%3”。</translation>
    </message>
    <message>
        <source>The chip refused to erase its flash, as a read-protected chip does. Press %1 to lift the protection with the command below; this erases the whole chip. Then press %2.</source>
        <translation>芯片拒绝擦除其闪存，读保护的芯片就会这样。请按“%1”，用下面的命令解除保护；这会擦除整个芯片。然后按“%2”。</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>另一个程序</translation>
    </message>
    <message>
        <source>The chip stopped answering as it should in the middle of the write, at %1: a loose cable or wire, or %2 using the port at the same time. Check the wires and close %2, then press %3. The chip holds part of the firmware until then.</source>
        <translation>写入进行到 %1 时，芯片不再正常应答：可能是线缆或导线松动，或者%2同时在使用该端口。请检查连线并关闭%2，然后按“%3”。在此之前，芯片中只有部分固件。</translation>
    </message>
    <message>
        <source>The chip refused the first write, as a write-protected chip does. Lift the write protection with the command below, then press %1.</source>
        <translation>芯片拒绝了第一次写入，写保护的芯片就会这样。请用下面的命令解除写保护，然后按“%1”。</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it finished, so the chip may hold only part of the firmware. Press %1 to write it again.</source>
        <translation>stm32flash 在完成前被停止，因此芯片中可能只有部分固件。请按“%1”重新写入。</translation>
    </message>
    <message>
        <source>The read protection is lifted and the chip is erased. Press %1 to write the firmware.</source>
        <translation>读保护已解除，芯片已擦除。请按“%1”写入固件。</translation>
    </message>
    <message numerus="yes">
        <source>Failed: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes. The last %n bytes were not written.</source>
        <translation>
            <numerusform>失败：镜像为 %1 字节，但芯片闪存只能容纳 %2 字节。最后 %n 字节未写入。</numerusform>
        </translation>
    </message>
    <message>
        <source>Check that the firmware was built for this chip.</source>
        <translation>请检查固件是否为此芯片编译。</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it printed nothing.</source>
        <translation>失败：stm32flash 以退出状态 0 结束，但没有任何输出。</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it did not report a finished write. It last said: &quot;%1&quot;</source>
        <translation>失败：stm32flash 以退出状态 0 结束，但没有报告写入完成。它最后输出：“%1”</translation>
    </message>
    <message>
        <source>The chip may be erased, or hold only part of the firmware. Check the firmware file, then press %1 again.</source>
        <translation>芯片可能已被擦除，或只有部分固件。请检查固件文件，然后再次按“%1”。</translation>
    </message>
    <message>
        <source>This user may not open %1, and no group may: it belongs to %2, and its group %3 has no rights on it. A udev rule gives the group %4 the port: the command below writes the line %5 into %6 and applies it. If this user is not in the group %4 yet, join it (sudo usermod -aG %4 $USER) and log out and in again. Then press %7.</source>
        <translation>此用户无法打开 %1，任何组也都无法打开：它属于 %2，其组 %3 对它没有任何权限。udev 规则可以把该端口交给组 %4：下面的命令把这一行 %5 写入 %6 并使之生效。如果此用户还不在组 %4 中，请加入该组（sudo usermod -aG %4 $USER），然后注销并重新登录。然后按 %7。</translation>
    </message>
    <message>
        <source>Stopped: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes.</source>
        <translation>已停止：镜像为 %1 字节，但芯片闪存只能容纳 %2 字节。</translation>
    </message>
    <message numerus="yes">
        <source>stm32flash was stopped after the erase, while it wrote: the chip holds the image&apos;s first %n bytes.</source>
        <translation>
            <numerusform>stm32flash 在擦除之后、写入过程中被停止：芯片中有镜像的前 %n 字节。</numerusform>
        </translation>
    </message>
    <message>
        <source>stm32flash was stopped once it had begun to erase the chip, before it wrote any byte: the chip may be erased.</source>
        <translation>stm32flash 在开始擦除芯片之后、写入任何字节之前被停止：芯片可能已被擦除。</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it erased or wrote anything: the chip is as it was.</source>
        <translation>stm32flash 在擦除或写入任何内容之前被停止：芯片保持原样。</translation>
    </message>
</context>
<context>
    <name>FactsLine</name>
    <message>
        <source>Chip %1, device ID %2.</source>
        <translation>芯片 %1，设备 ID %2。</translation>
    </message>
    <message>
        <source>Chip with device ID %1.</source>
        <translation>设备 ID 为 %1 的芯片。</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written and verified</source>
        <translation>已写入并校验 %1 / %2 字节</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written</source>
        <translation>已写入 %1 / %2 字节</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written and verified</source>
        <translation>
            <numerusform>已写入并校验 %n 字节</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written</source>
        <translation>
            <numerusform>已写入 %n 字节</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in %2, %3.</source>
        <translation>%1，用时 %2，%3。</translation>
    </message>
    <message>
        <source>%1 in %2.</source>
        <translation>%1，用时 %2。</translation>
    </message>
    <message>
        <source>Stopped at address %1 (%2%) after %3: %4.</source>
        <translation>在 %3 后停止于地址 %1（%2%）：%4。</translation>
    </message>
    <message>
        <source>Stopped after %1, before any write was reported.</source>
        <translation>在 %1 后停止，尚未报告任何写入。</translation>
    </message>
    <message>
        <source>Ended after %1.</source>
        <translation>在 %1 后结束。</translation>
    </message>
</context>
<context>
    <name>FailureList</name>
    <message>
        <source>Failures of the chosen cause</source>
        <translation>所选原因的失败</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>工位</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>固件</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>失败信息</translation>
    </message>
    <message>
        <source>Failures of the cause %1</source>
        <translation>原因 %1 的失败</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Period</source>
        <translation>时间段</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>This shift</source>
        <translation>本班次</translation>
    </message>
    <message>
        <source>Chosen range</source>
        <translation>自选时间段</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>固件</translation>
    </message>
    <message>
        <source>All firmware</source>
        <translation>全部固件</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>工位</translation>
    </message>
    <message>
        <source>All stations</source>
        <translation>全部工位</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>时间段(&amp;P)：</translation>
    </message>
    <message>
        <source>F&amp;irmware:</source>
        <translation>固件(&amp;I)：</translation>
    </message>
    <message>
        <source>&amp;Station:</source>
        <translation>工位(&amp;S)：</translation>
    </message>
    <message>
        <source>%1 (SHA-256 %2…)</source>
        <translation>%1（SHA-256 %2…）</translation>
    </message>
</context>
<context>
    <name>FirmwareDrop</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 不存在。</translation>
    </message>
    <message numerus="yes">
        <source>%n items were dropped. Drop one firmware file (.bin) at a time.</source>
        <translation>
            <numerusform>拖放了 %n 个项目。请每次只拖放一个固件文件 (.bin)。</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not a file on this computer. Drop a firmware file (.bin) from a folder.</source>
        <translation>%1 不是本机上的文件。请从文件夹中拖放一个固件文件 (.bin)。</translation>
    </message>
    <message>
        <source>The name of %1 is not UTF-8 text, so it cannot be handed to stm32flash. Rename the file and drop it again.</source>
        <translation>%1 的名称不是 UTF-8 文本，因此无法传给 stm32flash。请重命名该文件后再次拖放。</translation>
    </message>
    <message>
        <source>%1 is a folder. Drop one firmware file (.bin) from it.</source>
        <translation>%1 是一个文件夹。请从中拖放一个固件文件 (.bin)。</translation>
    </message>
    <message>
        <source>%1 is not a .bin file. Only firmware images ending in .bin are written.</source>
        <translation>%1 不是 .bin 文件。只会写入以 .bin 结尾的固件镜像。</translation>
    </message>
</context>
<context>
    <name>HourChart</name>
    <message>
        <source>Boards per hour</source>
        <translation>每小时板数</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>已写入</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>小时</translation>
    </message>
    <message>
        <source>Boards</source>
        <translation>板数</translation>
    </message>
</context>
<context>
    <name>LineWindow</name>
    <message>
        <source>Quellart Line</source>
        <translation>Quellart Line</translation>
    </message>
    <message>
        <source>Start consoles &amp;minimised</source>
        <translation>启动时最小化控制台(&amp;M)</translation>
    </message>
    <message>
        <source>Start consoles minimised</source>
        <translation>启动时最小化控制台</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Boards per &amp;hour</source>
        <translation>每小时板数(&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Causes of failure</source>
        <translation>失败原因(&amp;C)</translation>
    </message>
    <message>
        <source>Save chart as P&amp;NG…</source>
        <translation>将图表保存为 PNG(&amp;N)…</translation>
    </message>
    <message>
        <source>Save chart as S&amp;VG…</source>
        <translation>将图表保存为 SVG(&amp;V)…</translation>
    </message>
    <message>
        <source>Save &amp;runs as CSV…</source>
        <translation>将运行记录保存为 CSV(&amp;R)…</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>未保存</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>无法写入 %1。</translation>
    </message>
    <message>
        <source>Save the chart as PNG</source>
        <translation>将图表保存为 PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG 图像 (*.png)</translation>
    </message>
    <message>
        <source>Save the chart as SVG</source>
        <translation>将图表保存为 SVG</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>SVG 图像 (*.svg)</translation>
    </message>
    <message>
        <source>Save the runs as CSV</source>
        <translation>将运行记录保存为 CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
</context>
<context>
    <name>LocalPorts</name>
    <message>
        <source>This station&apos;s ports cannot be followed: %1</source>
        <translation>无法跟踪本工位的端口：%1</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Once the programming is ready, please powercycle the unit</source>
        <translation>准备好编程后，请将设备断电再重新上电</translation>
    </message>
    <message>
        <source>No info is shown!</source>
        <translation>不会显示任何信息！</translation>
    </message>
    <message>
        <source>Open file was cancelled</source>
        <translation>已取消打开文件</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH.</source>
        <translation>无法启动 %1：在 PATH 中找不到它。</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH, nor in:</source>
        <translation>无法启动 %1：在 PATH 和以下位置中都找不到它：</translation>
    </message>
    <message>
        <source>Install it with:</source>
        <translation>请用以下命令安装：</translation>
    </message>
    <message>
        <source>The firmware file %1 is empty. Nothing was written: stm32flash would erase the chip and report success. Choose the right file with %2.</source>
        <translation>固件文件 %1 为空。未写入任何内容：stm32flash 会擦除芯片并报告成功。请用“%2”选择正确的文件。</translation>
    </message>
    <message>
        <source>The firmware path %1 leads to %2, not to a file. Nothing was written: stm32flash would take it for an empty image and erase the chip, or wait for ever. Choose a firmware file with %3.</source>
        <translation>固件路径 %1 指向%2，而不是文件。未写入任何内容：stm32flash 会将其视为空镜像并擦除芯片，或者一直等待。请用“%3”选择一个固件文件。</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>无法启动 %1：%2</translation>
    </message>
    <message>
        <source>The firmware file %1 is larger than the flash of any chip, even written out as Intel HEX (%2 MiB at most). Nothing was written. Choose the right file with %3.</source>
        <translation>固件文件 %1 比任何芯片的闪存都大，即使写成 Intel HEX 也是如此（最多 %2 MiB）。未写入任何内容。请用 %3 选择正确的文件。</translation>
    </message>
    <message>
        <source>Nothing was written: this station writes only its released firmware, %1, and %2 is another file, or its bytes have changed since the release.</source>
        <translation>未写入任何内容：本工位只写入已发布的固件 %1，而 %2 是另一个文件，或其内容自发布后已更改。</translation>
    </message>
</context>
<context>
    <name>OpenConsoles</name>
    <message>
        <source>is not a folder</source>
        <translation>不是文件夹</translation>
    </message>
    <message>
        <source>belongs to user %1</source>
        <translation>属于用户 %1</translation>
    </message>
    <message>
        <source>can be written by other users</source>
        <translation>可被其他用户写入</translation>
    </message>
    <message>
        <source>is a link</source>
        <translation>是一个链接</translation>
    </message>
    <message>
        <source>Consoles are not placed apart: %1 %2.</source>
        <translation>控制台不会分开放置：%1 %2。</translation>
    </message>
</context>
<context>
    <name>ParetoChart</name>
    <message>
        <source>Failures</source>
        <translation>失败次数</translation>
    </message>
    <message>
        <source>Causes of failure</source>
        <translation>失败原因</translation>
    </message>
    <message>
        <source>Click a bar, or move to it with Left and Right and press Enter, to list the failures it counts</source>
        <translation>单击某个柱形，或用左右方向键移到它并按回车，即可列出它所计的失败</translation>
    </message>
    <message>
        <source>Cumulative %</source>
        <translation>累计 %</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>原因</translation>
    </message>
</context>
<context>
    <name>PathKind</name>
    <message>
        <source>a regular file</source>
        <translation>一个普通文件</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>一个文件夹</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>一个设备</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>一个命名管道 (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>一个套接字</translation>
    </message>
</context>
<context>
    <name>PortFacts</name>
    <message>
        <source>a program</source>
        <translation>一个程序</translation>
    </message>
</context>
<context>
    <name>PortsTable</name>
    <message>
        <source>Ports of the line</source>
        <translation>产线端口</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>工位</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>端口</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>控制台</translation>
    </message>
    <message>
        <source>Show console</source>
        <translation>显示控制台</translation>
    </message>
    <message>
        <source>Show the console of %1 on %2</source>
        <translation>显示 %2 上 %1 的控制台</translation>
    </message>
    <message>
        <source>station offline</source>
        <translation>工位离线</translation>
    </message>
    <message>
        <source>idle</source>
        <translation>空闲</translation>
    </message>
    <message>
        <source>writing %1 %</source>
        <translation>写入中 %1 %</translation>
    </message>
</context>
<context>
    <name>RaiseListener</name>
    <message>
        <source>%1 is not a socket of this user&apos;s alone</source>
        <translation>%1 不是仅属于此用户的套接字</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>This run has no record</source>
        <translation>此次运行没有记录</translation>
    </message>
    <message>
        <source>Cannot open the record %1: %2</source>
        <translation>无法打开记录 %1：%2</translation>
    </message>
    <message>
        <source>The record %1 is not a file</source>
        <translation>记录 %1 不是文件</translation>
    </message>
    <message>
        <source>Only the first 4 MiB of the record %1 are shown</source>
        <translation>记录 %1 仅显示前 4 MiB</translation>
    </message>
</context>
<context>
    <name>RecordView</name>
    <message>
        <source>Activate a failure to read its record here.</source>
        <translation>激活某个失败，即可在此阅读其记录。</translation>
    </message>
    <message>
        <source>Record of the chosen failure</source>
        <translation>所选失败的记录</translation>
    </message>
    <message>
        <source>The record of this run is on the PC of station %1: %2</source>
        <translation>此次运行的记录在工位 %1 的电脑上：%2</translation>
    </message>
</context>
<context>
    <name>ResultText</name>
    <message>
        <source>written</source>
        <translation>已写入</translation>
    </message>
    <message>
        <source>written, not verified</source>
        <translation>已写入，未校验</translation>
    </message>
    <message>
        <source>read protection removed</source>
        <translation>已解除读保护</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>已停止</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>已中断</translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>✓ read protection removed</source>
        <translation>✓ 读保护已解除</translation>
    </message>
    <message>
        <source>✗ read protection not removed</source>
        <translation>✗ 读保护未解除</translation>
    </message>
    <message>
        <source>✓ written</source>
        <translation>✓ 已写入</translation>
    </message>
    <message>
        <source>✗ failed</source>
        <translation>✗ 失败</translation>
    </message>
    <message numerus="yes">
        <source>%n boards written</source>
        <translation>
            <numerusform>已写入 %n 块板</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not yet (run %1)</source>
        <translation>
            <numerusform>%n 块尚未写入（第 %1 次）</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>boards written, boards not yet</comment>
        <translation>%1，%2</translation>
    </message>
    <message numerus="yes">
        <source>%n runs, %1 failed</source>
        <translation>
            <numerusform>运行 %n 次，失败 %1 次</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <comment>boards, then runs</comment>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>ScanDialog</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>扫描电路板的条形码</translation>
    </message>
    <message>
        <source>Serial number of the board to write</source>
        <translation>要写入的电路板的序列号</translation>
    </message>
    <message>
        <source>Write the board with this serial number</source>
        <translation>用此序列号写入电路板</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancel the write</source>
        <translation>取消写入</translation>
    </message>
</context>
<context>
    <name>ScanField</name>
    <message>
        <source>Serial number:</source>
        <translation>序列号：</translation>
    </message>
    <message>
        <source>Serial number of the next board</source>
        <translation>下一块电路板的序列号</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>扫描电路板的条形码</translation>
    </message>
    <message>
        <source>Serial number note</source>
        <translation>序列号提示</translation>
    </message>
    <message>
        <source>Refused: %1 is not a serial number of this station: %2.</source>
        <translation>已拒绝：%1 不是本工位的序列号：%2。</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>已拒绝：%1。</translation>
    </message>
    <message>
        <source>Scanned: %1.</source>
        <translation>已扫描：%1。</translation>
    </message>
    <message>
        <source>Typed: %1. Press %2 to write this board.</source>
        <translation>手动输入：%1。按“%2”写入这块电路板。</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode first: this station writes each board with the number it gives.</source>
        <translation>请先扫描电路板的条形码：本工位用条形码给出的序列号写入每块电路板。</translation>
    </message>
    <message>
        <source>Writing the board with serial number %1.</source>
        <translation>正在以序列号 %1 写入电路板。</translation>
    </message>
</context>
<context>
    <name>SerialPortDetails</name>
    <message>
        <source>Description</source>
        <translation>描述</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>制造商</translation>
    </message>
    <message>
        <source>USB VID:PID</source>
        <translation>USB VID:PID</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>%1 — %2 at USB %3</source>
        <translation>%1 — %2，位于 USB %3</translation>
    </message>
    <message>
        <source>%1 — USB %2</source>
        <translation>%1 — USB %2</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
</context>
<context>
    <name>StationLink</name>
    <message>
        <source>The station file is not used, and no result is sent to the line: %1</source>
        <translation>未使用工位文件，不会向产线发送任何结果：%1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Show me the progress in a window</source>
        <translation>在窗口中显示进度</translation>
    </message>
    <message>
        <source>Quellart</source>
        <comment>the product&apos;s name, as the title of a narrow window</comment>
        <translation>Quellart</translation>
    </message>
    <message>
        <source>Quellart by Maraveth</source>
        <translation>Quellart（Maraveth 出品）</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Firmware file</source>
        <translation>固件文件</translation>
    </message>
    <message>
        <source>%1 — new</source>
        <translation>%1 — 新</translation>
    </message>
</context>
<context>
    <name>TimeLeft</name>
    <message>
        <source>%1 B/s</source>
        <translation>%1 B/s</translation>
    </message>
    <message>
        <source>%1 KiB/s</source>
        <translation>%1 KiB/s</translation>
    </message>
    <message>
        <source>%1 %/s</source>
        <translation>%1 %/s</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>%1, %2 left</source>
        <translation>%1，剩余 %2</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 分 %2 秒</translation>
    </message>
</context>
<context>
    <name>ToolParams</name>
    <message>
        <source>Select Comport</source>
        <translation>选择串口</translation>
    </message>
</context>
<context>
    <name>TotalsBar</name>
    <message>
        <source>Written: %1</source>
        <translation>已写入：%1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>失败：%1</translation>
    </message>
    <message>
        <source>Yield: %1 %</source>
        <translation>良率：%1 %</translation>
    </message>
    <message>
        <source>Yield: none yet</source>
        <translation>良率：暂无</translation>
    </message>
    <message>
        <source>Read protection removed: %1</source>
        <translation>已解除读保护：%1</translation>
    </message>
</context>
<context>
    <name>VerdictPanel</name>
    <message>
        <source>Written and verified</source>
        <translation>已写入并校验</translation>
    </message>
    <message>
        <source>Written, not verified</source>
        <translation>已写入，未校验</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>写入失败</translation>
    </message>
    <message>
        <source>Read protection removed</source>
        <translation>读保护已解除</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>正在写入</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Result icon</source>
        <translation>结果图标</translation>
    </message>
    <message>
        <source>Result details</source>
        <translation>结果详情</translation>
    </message>
    <message>
        <source>Command to run</source>
        <translation>要运行的命令</translation>
    </message>
    <message>
        <source>Copy command</source>
        <translation>复制命令</translation>
    </message>
    <message>
        <source>Copy the command to the clipboard</source>
        <translation>将命令复制到剪贴板</translation>
    </message>
</context>
<context>
    <name>console</name>
    <message>
        <source>broker unreachable</source>
        <translation>无法连接代理服务器</translation>
    </message>
    <message>
        <source>the broker refused the station&apos;s credentials</source>
        <translation>代理服务器拒绝了工位的凭据</translation>
    </message>
    <message>
        <source>the broker&apos;s certificate is not signed by the station&apos;s CA</source>
        <translation>代理服务器的证书未由工位的 CA 签发</translation>
    </message>
    <message>
        <source>the station&apos;s credentials file cannot be used</source>
        <translation>无法使用工位的凭据文件</translation>
    </message>
    <message>
        <source>sending to the broker</source>
        <translation>正在发送到代理服务器</translation>
    </message>
    <message>
        <source>connecting to the broker</source>
        <translation>正在连接代理服务器</translation>
    </message>
    <message>
        <source>Sent to the line.</source>
        <translation>已发送到产线。</translation>
    </message>
    <message>
        <source>Not sent to the line: %1</source>
        <translation>未发送到产线：%1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1</source>
        <translation>等待发送到产线：%1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1 since %2</source>
        <translation>等待发送到产线：自 %2 起%1</translation>
    </message>
    <message>
        <source>The results waiting for the line take %1 MB of the %2 MB they may; beyond that, results are no longer kept for the line.</source>
        <translation>等待发送到产线的结果占用了允许的 %2 MB 中的 %1 MB；超出后将不再为产线保存结果。</translation>
    </message>
</context>
<context>
    <name>console::RunHistoryModel</name>
    <message>
        <source>Run</source>
        <translation>次</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Ended at</source>
        <translation>结束于</translation>
    </message>
    <message>
        <source>Took</source>
        <translation>用时</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The line view: boards written and failed, and why.</source>
        <translation>产线视图：已写入和失败的板，以及原因。</translation>
    </message>
    <message>
        <source>Read the bench log FILE instead of this station&apos;s own.</source>
        <translation>读取工位日志 FILE，而非本工位自己的。</translation>
    </message>
    <message>
        <source>No console is open for %1 on this PC.</source>
        <translation>此电脑上没有为 %1 打开的控制台。</translation>
    </message>
</context>
</TS>
