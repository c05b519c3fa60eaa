<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AutomaticWrite</name>
    <message>
        <source>Waiting for this board to be unplugged from %1, then for the next one…</source>
        <translation>Esperando a que se desconecte esta placa de %1 y luego a la siguiente…</translation>
    </message>
    <message>
        <source>Waiting for a board on %1… (%2 is another port)</source>
        <translation>Esperando una placa en %1… (%2 es otro puerto)</translation>
    </message>
    <message>
        <source>Waiting for a board on %1…</source>
        <translation>Esperando una placa en %1…</translation>
    </message>
    <message>
        <source>USB %1 (%2)</source>
        <translation>USB %1 (%2)</translation>
    </message>
    <message>
        <source>a device not on USB</source>
        <translation>un dispositivo que no está en USB</translation>
    </message>
    <message>
        <source>USB %1</source>
        <translation>USB %1</translation>
    </message>
    <message>
        <source>USB %1, serial %2</source>
        <translation>USB %1, número de serie %2</translation>
    </message>
    <message>
        <source>Not written: %1 holds %2, where the first board was %3. Unplug it, or write it with %4.</source>
        <translation>No escrita: en %1 hay %2, donde la primera placa era %3. Desconéctelo o escríbalo con «%4».</translation>
    </message>
</context>
<context>
    <name>BenchLogFile</name>
    <message>
        <source>Cannot open the bench log %1: %2</source>
        <translation>No se puede abrir el registro del banco %1: %2</translation>
    </message>
    <message>
        <source>The bench log %1 is not a file</source>
        <translation>El registro del banco %1 no es un archivo</translation>
    </message>
    <message>
        <source>Cannot read the bench log %1: %2</source>
        <translation>No se puede leer el registro del banco %1: %2</translation>
    </message>
    <message>
        <source>Only the first GiB of the bench log %1 is shown</source>
        <translation>Solo se muestra el primer GiB del registro del banco %1</translation>
    </message>
    <message>
        <source>Lines of the bench log %1 longer than 256 KiB passed over: %2</source>
        <translation>Líneas del registro del banco %1 de más de 256 KiB omitidas: %2</translation>
    </message>
</context>
<context>
    <name>BrokerFeed</name>
    <message>
        <source>The station file names no broker: the line&apos;s results cannot be shown.</source>
        <translation>El archivo de estación no nombra ningún bróker: no se pueden mostrar los resultados de la línea.</translation>
    </message>
    <message>
        <source>The line&apos;s broker cannot be reached.</source>
        <translation>El bróker de la línea es inalcanzable.</translation>
    </message>
    <message>
        <source>The line&apos;s broker refused the station&apos;s credentials.</source>
        <translation>El bróker de la línea rechazó las credenciales de la estación.</translation>
    </message>
    <message>
        <source>The line&apos;s broker&apos;s certificate is not signed by the station&apos;s CA.</source>
        <translation>El certificado del bróker de la línea no está firmado por la CA de la estación.</translation>
    </message>
    <message>
        <source>The station&apos;s credentials file cannot be used: %1</source>
        <translation>No se puede usar el archivo de credenciales de la estación: %1</translation>
    </message>
    <message>
        <source>The station file is refused: %1</source>
        <translation>El archivo de estación no se usa: %1</translation>
    </message>
    <message>
        <source>The line&apos;s results are not kept on this PC: %1</source>
        <translation>Los resultados de la línea no se guardan en este PC: %1</translation>
    </message>
</context>
<context>
    <name>Captions</name>
    <message>
        <source>Select File</source>
        <translation>Elegir archivo</translation>
    </message>
    <message>
        <source>Write STM</source>
        <translation>Escribir</translation>
    </message>
</context>
<context>
    <name>ConsoleCaptions</name>
    <message>
        <source>Write again</source>
        <translation>Escribir otra vez</translation>
    </message>
    <message>
        <source>Remove read protection…</source>
        <translation>Quitar la protección de lectura…</translation>
    </message>
</context>
<context>
    <name>ConsoleLog</name>
    <message>
        <source>Command: %1
</source>
        <translation>Orden: %1
</translation>
    </message>
    <message>
        <source>Firmware: %1
</source>
        <translation>Firmware: %1
</translation>
    </message>
    <message>
        <source>SHA-256: %1
</source>
        <translation>SHA-256: %1
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file is gone
</source>
        <translation>SHA-256: ninguna, el archivo ya no existe
</translation>
    </message>
    <message>
        <source>SHA-256: none, the file cannot be read
</source>
        <translation>SHA-256: ninguna, el archivo no se puede leer
</translation>
    </message>
    <message>
        <source>Result: none yet, %1 is still running
</source>
        <translation>Resultado: ninguno aún, %1 sigue en marcha
</translation>
    </message>
    <message>
        <source>Result: %1
</source>
        <translation>Resultado: %1
</translation>
    </message>
</context>
<context>
    <name>ConsoleText</name>
    <message>
        <source>%1 is running.</source>
        <translation>%1 se está ejecutando.</translation>
    </message>
    <message>
        <source>%1 crashed.</source>
        <translation>%1 se ha colgado.</translation>
    </message>
    <message>
        <source>%1 finished successfully.</source>
        <translation>%1 ha terminado correctamente.</translation>
    </message>
    <message>
        <source>%1 failed with exit status %2.</source>
        <translation>%1 ha fallado con el código de salida %2.</translation>
    </message>
    <message numerus="yes">
        <source>[%n bytes of output not shown: they came faster than the window could take them]</source>
        <translation>
            <numerusform>[%n byte de salida sin mostrar: llegó más rápido de lo que la ventana podía mostrarlo]</numerusform>
            <numerusform>[%n bytes de salida sin mostrar: llegaron más rápido de lo que la ventana podía mostrarlos]</numerusform>
        </translation>
    </message>
    <message>
        <source>[The start of the output is left out: the window keeps only its latest lines]</source>
        <translation>[Se omite el principio de la salida: la ventana solo conserva sus últimas líneas]</translation>
    </message>
    <message>
        <source>%1 is still running. Stop it?

Stopping a write midway leaves the chip partly written; write it again before you use it.</source>
        <translation>%1 sigue en ejecución. ¿Detenerlo?

Detener una escritura a medias deja el chip escrito solo en parte; vuelva a escribirlo antes de usarlo.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>two sentences in a row</comment>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>ConsoleTitle</name>
    <message>
        <source>%1%</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>iniciando</translation>
    </message>
</context>
<context>
    <name>ConsoleWindow</name>
    <message>
        <source>Copy log</source>
        <translation>Copiar registro</translation>
    </message>
    <message>
        <source>Save log…</source>
        <translation>Guardar registro…</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Command line</source>
        <translation>Línea de órdenes</translation>
    </message>
    <message>
        <source>Tool output</source>
        <translation>Salida de la herramienta</translation>
    </message>
    <message>
        <source>Write progress</source>
        <translation>Progreso de la escritura</translation>
    </message>
    <message>
        <source>Run record</source>
        <translation>Registro de la ejecución</translation>
    </message>
    <message>
        <source>Rate and time left</source>
        <translation>Velocidad y tiempo restante</translation>
    </message>
    <message>
        <source>Runs of this console</source>
        <translation>Ejecuciones de esta consola</translation>
    </message>
    <message>
        <source>Totals of this console</source>
        <translation>Totales de esta consola</translation>
    </message>
    <message>
        <source>Write the same file again, to the next board (Ctrl+R)</source>
        <translation>Escribir otra vez el mismo archivo, en la placa siguiente (Ctrl+R)</translation>
    </message>
    <message>
        <source>Lift the chip&apos;s read protection, which erases the whole chip</source>
        <translation>Quitar la protección de lectura del chip, lo que borra todo el chip</translation>
    </message>
    <message>
        <source>Not recorded: %1</source>
        <translation>Sin registrar: %1</translation>
    </message>
    <message>
        <source>Not in the bench log: %1</source>
        <translation>Fuera del registro de banco: %1</translation>
    </message>
    <message>
        <source>Recorded in %1</source>
        <translation>Registrado en %1</translation>
    </message>
    <message>
        <source>Firmware %1 (SHA-256 %2).</source>
        <translation>Firmware %1 (SHA-256 %2).</translation>
    </message>
    <message>
        <source>Firmware %1.</source>
        <translation>Firmware %1.</translation>
    </message>
    <message>
        <source>The console ended while %1 ran, and the write was cut: the board holds part of the image at most. Write it again from the main window.</source>
        <translation>La consola se cerró mientras %1 se ejecutaba y la escritura quedó cortada: la placa contiene, como mucho, parte de la imagen. Vuelva a escribirla desde la ventana principal.</translation>
    </message>
    <message>
        <source>%1 has changed since the last run.

Last run wrote: SHA-256 %2
The file now: SHA-256 %3

Write the new file to the next board?</source>
        <translation>%1 ha cambiado desde la última ejecución.

La última ejecución escribió: SHA-256 %2
El archivo ahora: SHA-256 %3

¿Escribir el archivo nuevo en la placa siguiente?</translation>
    </message>
    <message>
        <source>Write the new file</source>
        <translation>Escribir el archivo nuevo</translation>
    </message>
    <message>
        <source>Remove the read protection of the chip on %1?

This erases the whole chip: all of its flash, whatever it holds. The firmware can be written again afterwards.

It runs:
%2</source>
        <translation>¿Quitar la protección de lectura del chip en %1?

Esto borra todo el chip: toda su memoria flash, contenga lo que contenga. El firmware puede volver a escribirse después.

Se ejecuta:
%2</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Guardar registro</translation>
    </message>
    <message>
        <source>Text files (*.log *.txt);;All files (*)</source>
        <translation>Archivos de texto (*.log *.txt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>The log could not be saved to %1: %2</source>
        <translation>No se pudo guardar el registro en %1: %2</translation>
    </message>
    <message>
        <source>Write each board as it is plugged in</source>
        <translation>Escribir cada placa al conectarla</translation>
    </message>
    <message>
        <source>Write the same file to each board plugged in on this port, with no reminder</source>
        <translation>Escribir el mismo archivo en cada placa conectada a este puerto, sin aviso</translation>
    </message>
    <message>
        <source>Automatic write</source>
        <translation>Escritura automática</translation>
    </message>
    <message>
        <source>Copy the command, the firmware, the output and the result to the clipboard</source>
        <translation>Copiar la orden, el firmware, la salida y el resultado al portapapeles</translation>
    </message>
    <message>
        <source>Save the command, the firmware, the output and the result as a text file</source>
        <translation>Guardar la orden, el firmware, la salida y el resultado como archivo de texto</translation>
    </message>
    <message>
        <source>The board was unplugged while %1 ran: it holds part of the image at most.</source>
        <translation>La placa se desconectó mientras %1 se ejecutaba: contiene como mucho parte de la imagen.</translation>
    </message>
    <message>
        <source>A board is plugged in, and not written while this console asks a question.</source>
        <translation>Hay una placa conectada, pero no se escribe mientras esta consola hace una pregunta.</translation>
    </message>
    <message>
        <source>Not written: %1</source>
        <translation>No escrita: %1</translation>
    </message>
    <message>
        <source>Not written: %1 has changed since the last run. Write again writes the new file.</source>
        <translation>No escrita: %1 ha cambiado desde la última ejecución. «Escribir otra vez» escribe el archivo nuevo.</translation>
    </message>
    <message>
        <source>Result and hint</source>
        <translation>Resultado y consejo</translation>
    </message>
    <message>
        <source>Show output</source>
        <translation>Mostrar salida</translation>
    </message>
    <message>
        <source>Hide output</source>
        <translation>Ocultar salida</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Consola</translation>
    </message>
    <message>
        <source>This console&apos;s relay has ended, so %1 is not possible here any more. Write the next board from the main window.</source>
        <translation>El proceso intermedio de esta consola ha terminado, así que %1 ya no es posible aquí. Escriba la siguiente placa desde la ventana principal.</translation>
    </message>
    <message>
        <source>Failed: %1 changed while %2 wrote it, so the board holds an unknown mix of the old and the new file. Press %3 to write it again.</source>
        <translation>Error: %1 cambió mientras %2 lo escribía, así que la placa contiene una mezcla desconocida del archivo antiguo y el nuevo. Pulse %3 para escribirlo de nuevo.</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Stop %1 (Escape)</source>
        <translation>Detener %1 (Esc)</translation>
    </message>
    <message>
        <source>This console cannot be brought forward from the line view: %1.</source>
        <translation>Esta consola no se puede traer al frente desde la vista de la línea: %1.</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>No escrito: %1.</translation>
    </message>
    <message>
        <source>Serial number %1, written as SHA-256 %2.</source>
        <translation>Número de serie %1, escrito con SHA-256 %2.</translation>
    </message>
</context>
<context>
    <name>DeliveryLine</name>
    <message>
        <source>Result sent to the line</source>
        <translation>Resultado enviado a la línea</translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message>
        <source>a device, but not a terminal</source>
        <translation>un dispositivo, pero no un terminal</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>una tubería con nombre</translation>
    </message>
    <message>
        <source>(version unknown)</source>
        <translation>(versión desconocida)</translation>
    </message>
    <message>
        <source>The port %1 does not exist, and a %2 adapter is plugged in: brltty, the braille display service installed here, takes such adapters as soon as they are plugged in, and their port goes away. Remove brltty with the command below, unplug the adapter and plug it in again, then press %3.</source>
        <translation>El puerto %1 no existe y hay un adaptador %2 conectado: brltty, el servicio para líneas braille instalado aquí, se apodera de esos adaptadores en cuanto se conectan y su puerto desaparece. Desinstale brltty con la orden de abajo, desconecte el adaptador y vuelva a conectarlo; después pulse %3.</translation>
    </message>
    <message>
        <source>The port %1 does not exist. Check the adapter&apos;s USB cable, then pick the port again from the list in the main window and press %2 there.</source>
        <translation>El puerto %1 no existe. Revise el cable USB del adaptador, vuelva a elegir el puerto de la lista en la ventana principal y pulse allí %2.</translation>
    </message>
    <message>
        <source>%1 is not a serial port: it is %2. Pick the adapter&apos;s port from the list in the main window, then press %3 there.</source>
        <translation>%1 no es un puerto serie: es %2. Elija el puerto del adaptador de la lista en la ventana principal y pulse allí %3.</translation>
    </message>
    <message>
        <source>This user is in the group %2 that may open %1, but this login does not have the group yet: it was joined after logging in. Log out and in again (or restart), then press %3 in the main window.</source>
        <translation>Este usuario pertenece al grupo %2, que puede abrir %1, pero esta sesión aún no tiene el grupo: se añadió después de iniciar sesión. Cierre la sesión y vuelva a entrar (o reinicie); después pulse %3 en la ventana principal.</translation>
    </message>
    <message>
        <source>This user may not open %1; it belongs to the group %2. Join that group with the command below, then log out and in again.</source>
        <translation>Este usuario no puede abrir %1; pertenece al grupo %2. Únase a ese grupo con la orden de abajo y después cierre la sesión y vuelva a entrar.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another Quellart console (pid %2): its write is still running. Wait for it to finish, or stop it in that console, then press %3.</source>
        <translation>El puerto %1 lo está usando otra consola de Quellart (pid %2): su escritura sigue en curso. Espere a que termine o deténgala en esa consola; después pulse %3.</translation>
    </message>
    <message>
        <source>The port %1 is in use by another program%2. Close it there, then press %3.</source>
        <translation>El puerto %1 lo está usando otro programa%2. Ciérrelo allí y después pulse %3.</translation>
    </message>
    <message>
        <source>The port %1 could not be set up as a serial port. Check that it is the adapter&apos;s port, then press %2.</source>
        <translation>No se pudo configurar %1 como puerto serie. Compruebe que es el puerto del adaptador y después pulse %2.</translation>
    </message>
    <message>
        <source>The chip does not answer, and ModemManager runs here: it probes a new ttyACM port as a modem and garbles the bootloader&apos;s start. Stop it with the command below, then press %1.</source>
        <translation>El chip no responde y aquí se ejecuta ModemManager: sondea cada puerto ttyACM nuevo como si fuera un módem y estropea el arranque del bootloader. Deténgalo con la orden de abajo y después pulse %1.</translation>
    </message>
    <message>
        <source>The chip does not answer. Check that BOOT0 is high so that the chip starts in its bootloader, that the adapter&apos;s RTS line drives the chip&apos;s reset, that TX and RX are crossed (adapter TX to chip RX), and that %1 is the adapter&apos;s port. Then press %2. Some adapters only manage a slower rate; the command below writes at 19200 baud.</source>
        <translation>El chip no responde. Compruebe que BOOT0 está en alto para que el chip arranque en su bootloader, que la línea RTS del adaptador controla el reset del chip, que TX y RX están cruzados (TX del adaptador a RX del chip) y que %1 es el puerto del adaptador. Después pulse %2. Algunos adaptadores solo funcionan a menor velocidad; la orden de abajo escribe a 19200 baudios.</translation>
    </message>
    <message>
        <source>No firmware file was chosen. Choose one with %1 in the main window, then press %2 there.</source>
        <translation>No se eligió ningún archivo de firmware. Elija uno con %1 en la ventana principal y pulse allí %2.</translation>
    </message>
    <message>
        <source>No serial port was chosen. Click into the port box in the main window and pick the adapter&apos;s port from the list, then press %1 there.</source>
        <translation>No se eligió ningún puerto serie. Haga clic en el cuadro del puerto de la ventana principal, elija el puerto del adaptador de la lista y pulse allí %1.</translation>
    </message>
    <message>
        <source>This user may not read the firmware file %1. Make it readable, or choose a copy with %2 in the main window, then press %3 there.</source>
        <translation>Este usuario no puede leer el archivo de firmware %1. Hágalo legible o elija una copia con %2 en la ventana principal, y pulse allí %3.</translation>
    </message>
    <message>
        <source>The firmware file %1 does not exist. Choose it again with %2 in the main window, then press %3 there.</source>
        <translation>El archivo de firmware %1 no existe. Vuelva a elegirlo con %2 en la ventana principal y pulse allí %3.</translation>
    </message>
    <message>
        <source>The chip answers with the device ID %1, which stm32flash %2, the version installed here, does not know: the chip is newer than this stm32flash. Install a later stm32flash that lists this ID, then press %3.</source>
        <translation>El chip responde con el ID de dispositivo %1, que stm32flash %2, la versión instalada aquí, no conoce: el chip es más reciente que este stm32flash. Instale un stm32flash posterior que incluya este ID y después pulse %3.</translation>
    </message>
    <message>
        <source>The chip refused to erase its flash, as a read-protected chip does. Press %1 to lift the protection with the command below; this erases the whole chip. Then press %2.</source>
        <translation>El chip se negó a borrar su memoria flash, como hace un chip protegido contra lectura. Pulse %1 para quitar la protección con la orden de abajo; esto borra todo el chip. Después pulse %2.</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>otro programa</translation>
    </message>
    <message>
        <source>The chip stopped answering as it should in the middle of the write, at %1: a loose cable or wire, or %2 using the port at the same time. Check the wires and close %2, then press %3. The chip holds part of the firmware until then.</source>
        <translation>El chip dejó de responder como debía en mitad de la escritura, en %1: un cable o hilo suelto, o %2 usando el puerto al mismo tiempo. Revise las conexiones y cierre %2; después pulse %3. Hasta entonces el chip solo contiene parte del firmware.</translation>
    </message>
    <message>
        <source>The chip refused the first write, as a write-protected chip does. Lift the write protection with the command below, then press %1.</source>
        <translation>El chip rechazó la primera escritura, como hace un chip protegido contra escritura. Quite la protección de escritura con la orden de abajo y después pulse %1.</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it finished, so the chip may hold only part of the firmware. Press %1 to write it again.</source>
        <translation>stm32flash se detuvo antes de terminar, así que puede que el chip solo contenga parte del firmware. Pulse %1 para volver a escribirlo.</translation>
    </message>
    <message>
        <source>The read protection is lifted and the chip is erased. Press %1 to write the firmware.</source>
        <translation>La protección de lectura está quitada y el chip está borrado. Pulse %1 para escribir el firmware.</translation>
    </message>
    <message numerus="yes">
        <source>Failed: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes. The last %n bytes were not written.</source>
        <translation>
            <numerusform>Error: la imagen tiene %1 bytes, pero la memoria flash del chip solo admite %2 bytes. %n byte, el último, no se escribió.</numerusform>
            <numerusform>Error: la imagen tiene %1 bytes, pero la memoria flash del chip solo admite %2 bytes. Los últimos %n bytes no se escribieron.</numerusform>
        </translation>
    </message>
    <message>
        <source>Check that the firmware was built for this chip.</source>
        <translation>Compruebe que el firmware se compiló para este chip.</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it printed nothing.</source>
        <translation>Error: stm32flash terminó con el código de salida 0, pero no mostró nada.</translation>
    </message>
    <message>
        <source>Failed: stm32flash ended with exit status 0, but it did not report a finished write. It last said: &quot;%1&quot;</source>
        <translation>Error: stm32flash terminó con el código de salida 0, pero no informó de una escritura completa. Lo último que dijo fue: «%1»</translation>
    </message>
    <message>
        <source>The chip may be erased, or hold only part of the firmware. Check the firmware file, then press %1 again.</source>
        <translation>Puede que el chip esté borrado o que solo contenga parte del firmware. Revise el archivo de firmware y vuelva a pulsar %1.</translation>
    </message>
    <message>
        <source>This user may not open %1, and no group may: it belongs to %2, and its group %3 has no rights on it. A udev rule gives the group %4 the port: the command below writes the line %5 into %6 and applies it. If this user is not in the group %4 yet, join it (sudo usermod -aG %4 $USER) and log out and in again. Then press %7.</source>
        <translation>Este usuario no puede abrir %1, y ningún grupo puede: el puerto pertenece a %2, y su grupo %3 no tiene permisos sobre él. Una regla de udev da el puerto al grupo %4: la orden de abajo escribe la línea %5 en %6 y la aplica. Si este usuario aún no está en el grupo %4, únase a él (sudo usermod -aG %4 $USER) y cierre la sesión y vuelva a entrar. Después pulse %7.</translation>
    </message>
    <message>
        <source>Stopped: the image is %1 bytes, but the chip&apos;s flash holds %2 bytes.</source>
        <translation>Detenido: la imagen tiene %1 bytes, pero la memoria flash del chip solo admite %2 bytes.</translation>
    </message>
    <message numerus="yes">
        <source>stm32flash was stopped after the erase, while it wrote: the chip holds the image&apos;s first %n bytes.</source>
        <translation>
            <numerusform>stm32flash se detuvo tras el borrado, mientras escribía: el chip contiene el primer byte de la imagen (%n).</numerusform>
            <numerusform>stm32flash se detuvo tras el borrado, mientras escribía: el chip contiene los primeros %n bytes de la imagen.</numerusform>
        </translation>
    </message>
    <message>
        <source>stm32flash was stopped once it had begun to erase the chip, before it wrote any byte: the chip may be erased.</source>
        <translation>stm32flash se detuvo cuando ya había empezado a borrar el chip, antes de escribir ningún byte: el chip puede estar borrado.</translation>
    </message>
    <message>
        <source>stm32flash was stopped before it erased or wrote anything: the chip is as it was.</source>
        <translation>stm32flash se detuvo antes de borrar o escribir nada: el chip está como estaba.</translation>
    </message>
</context>
<context>
    <name>FactsLine</name>
    <message>
        <source>Chip %1, device ID %2.</source>
        <translation>Chip %1, ID de dispositivo %2.</translation>
    </message>
    <message>
        <source>Chip with device ID %1.</source>
        <translation>Chip con ID de dispositivo %1.</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written and verified</source>
        <translation>%1 de %2 bytes escritos y verificados</translation>
    </message>
    <message>
        <source>%1 of %2 bytes written</source>
        <translation>%1 de %2 bytes escritos</translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written and verified</source>
        <translation>
            <numerusform>%n byte escrito y verificado</numerusform>
            <numerusform>%n bytes escritos y verificados</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bytes written</source>
        <translation>
            <numerusform>%n byte escrito</numerusform>
            <numerusform>%n bytes escritos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 in %2, %3.</source>
        <translation>%1 en %2, %3.</translation>
    </message>
    <message>
        <source>%1 in %2.</source>
        <translation>%1 en %2.</translation>
    </message>
    <message>
        <source>Stopped at address %1 (%2%) after %3: %4.</source>
        <translation>Detenido en la dirección %1 (%2 %) tras %3: %4.</translation>
    </message>
    <message>
        <source>Stopped after %1, before any write was reported.</source>
        <translation>Detenido tras %1, antes de que se informara de ninguna escritura.</translation>
    </message>
    <message>
        <source>Ended after %1.</source>
        <translation>Terminado tras %1.</translation>
    </message>
</context>
<context>
    <name>FailureList</name>
    <message>
        <source>Failures of the chosen cause</source>
        <translation>Fallos de la causa elegida</translation>
    </message>
    <message>
        <source>Started</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Failure</source>
        <translation>Fallo</translation>
    </message>
    <message>
        <source>Failures of the cause %1</source>
        <translation>Fallos de la causa %1</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Period</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>This shift</source>
        <translation>Este turno</translation>
    </message>
    <message>
        <source>Chosen range</source>
        <translation>Intervalo elegido</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Desde</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Hasta</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>All firmware</source>
        <translation>Todo el firmware</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>All stations</source>
        <translation>Todas las estaciones</translation>
    </message>
    <message>
        <source>&amp;Period:</source>
        <translation>&amp;Periodo:</translation>
    </message>
    <message>
        <source>F&amp;irmware:</source>
        <translation>F&amp;irmware:</translation>
    </message>
    <message>
        <source>&amp;Station:</source>
        <translation>E&amp;stación:</translation>
    </message>
    <message>
        <source>%1 (SHA-256 %2…)</source>
        <translation>%1 (SHA-256 %2…)</translation>
    </message>
</context>
<context>
    <name>FirmwareDrop</name>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 no existe.</translation>
    </message>
    <message numerus="yes">
        <source>%n items were dropped. Drop one firmware file (.bin) at a time.</source>
        <translation>
            <numerusform>Se soltó %n elemento. Suelte un solo archivo de firmware (.bin) cada vez.</numerusform>
            <numerusform>Se soltaron %n elementos. Suelte un solo archivo de firmware (.bin) cada vez.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is not a file on this computer. Drop a firmware file (.bin) from a folder.</source>
        <translation>%1 no es un archivo de este equipo. Suelte un archivo de firmware (.bin) de una carpeta.</translation>
    </message>
    <message>
        <source>The name of %1 is not UTF-8 text, so it cannot be handed to stm32flash. Rename the file and drop it again.</source>
        <translation>El nombre de %1 no es texto UTF-8, así que no se puede pasar a stm32flash. Cambie el nombre del archivo y vuelva a soltarlo.</translation>
    </message>
    <message>
        <source>%1 is a folder. Drop one firmware file (.bin) from it.</source>
        <translation>%1 es una carpeta. Suelte un solo archivo de firmware (.bin) de su interior.</translation>
    </message>
    <message>
        <source>%1 is not a .bin file. Only firmware images ending in .bin are written.</source>
        <translation>%1 no es un archivo .bin. Solo se escriben imágenes de firmware terminadas en .bin.</translation>
    </message>
</context>
<context>
    <name>HourChart</name>
    <message>
        <source>Boards per hour</source>
        <translation>Placas por hora</translation>
    </message>
    <message>
        <source>Written</source>
        <translation>Escritas</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fallidas</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Boards</source>
        <translation>Placas</translation>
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
        <translation>Iniciar consolas &amp;minimizadas</translation>
    </message>
    <message>
        <source>Start consoles minimised</source>
        <translation>Iniciar consolas minimizadas</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Gráficos</translation>
    </message>
    <message>
        <source>Boards per &amp;hour</source>
        <translation>Placas por &amp;hora</translation>
    </message>
    <message>
        <source>&amp;Causes of failure</source>
        <translation>&amp;Causas de fallo</translation>
    </message>
    <message>
        <source>Save chart as P&amp;NG…</source>
        <translation>Guardar gráfico como P&amp;NG…</translation>
    </message>
    <message>
        <source>Save chart as S&amp;VG…</source>
        <translation>Guardar gráfico como S&amp;VG…</translation>
    </message>
    <message>
        <source>Save &amp;runs as CSV…</source>
        <translation>Guardar p&amp;asadas como CSV…</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>No guardado</translation>
    </message>
    <message>
        <source>Could not write %1.</source>
        <translation>No se pudo escribir %1.</translation>
    </message>
    <message>
        <source>Save the chart as PNG</source>
        <translation>Guardar el gráfico como PNG</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>Save the chart as SVG</source>
        <translation>Guardar el gráfico como SVG</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>Imágenes SVG (*.svg)</translation>
    </message>
    <message>
        <source>Save the runs as CSV</source>
        <translation>Guardar las pasadas como CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
</context>
<context>
    <name>LocalPorts</name>
    <message>
        <source>This station&apos;s ports cannot be followed: %1</source>
        <translation>No se pueden seguir los puertos de esta estación: %1</translation>
    </message>
</context>
<context>
    <name>Notices</name>
    <message>
        <source>Once the programming is ready, please powercycle the unit</source>
        <translation>Cuando la programación esté lista, apague y encienda la placa</translation>
    </message>
    <message>
        <source>No info is shown!</source>
        <translation>¡No se muestra información!</translation>
    </message>
    <message>
        <source>Open file was cancelled</source>
        <translation>Se canceló la apertura del archivo</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH.</source>
        <translation>No se pudo iniciar %1: no se encontró en el PATH.</translation>
    </message>
    <message>
        <source>%1 could not be started: it was not found on PATH, nor in:</source>
        <translation>No se pudo iniciar %1: no se encontró en el PATH ni en:</translation>
    </message>
    <message>
        <source>Install it with:</source>
        <translation>Instálelo con:</translation>
    </message>
    <message>
        <source>The firmware file %1 is empty. Nothing was written: stm32flash would erase the chip and report success. Choose the right file with %2.</source>
        <translation>El archivo de firmware %1 está vacío. No se escribió nada: stm32flash borraría el chip e informaría de éxito. Elija el archivo correcto con %2.</translation>
    </message>
    <message>
        <source>The firmware path %1 leads to %2, not to a file. Nothing was written: stm32flash would take it for an empty image and erase the chip, or wait for ever. Choose a firmware file with %3.</source>
        <translation>La ruta del firmware %1 lleva a %2, no a un archivo. No se escribió nada: stm32flash la tomaría por una imagen vacía y borraría el chip, o esperaría para siempre. Elija un archivo de firmware con %3.</translation>
    </message>
    <message>
        <source>%1 could not be started: %2</source>
        <translation>No se pudo iniciar %1: %2</translation>
    </message>
    <message>
        <source>The firmware file %1 is larger than the flash of any chip, even written out as Intel HEX (%2 MiB at most). Nothing was written. Choose the right file with %3.</source>
        <translation>El archivo de firmware %1 es más grande que la flash de cualquier chip, incluso escrito como Intel HEX (%2 MiB como máximo). No se escribió nada. Elija el archivo correcto con %3.</translation>
    </message>
    <message>
        <source>Nothing was written: this station writes only its released firmware, %1, and %2 is another file, or its bytes have changed since the release.</source>
        <translation>No se escribió nada: este puesto solo escribe su firmware publicado, %1, y %2 es otro archivo, o sus bytes han cambiado desde la publicación.</translation>
    </message>
</context>
<context>
    <name>OpenConsoles</name>
    <message>
        <source>is not a folder</source>
        <translation>no es una carpeta</translation>
    </message>
    <message>
        <source>belongs to user %1</source>
        <translation>pertenece al usuario %1</translation>
    </message>
    <message>
        <source>can be written by other users</source>
        <translation>admite escritura de otros usuarios</translation>
    </message>
    <message>
        <source>is a link</source>
        <translation>es un enlace</translation>
    </message>
    <message>
        <source>Consoles are not placed apart: %1 %2.</source>
        <translation>Las consolas no se colocan por separado: %1 %2.</translation>
    </message>
</context>
<context>
    <name>ParetoChart</name>
    <message>
        <source>Failures</source>
        <translation>Fallos</translation>
    </message>
    <message>
        <source>Causes of failure</source>
        <translation>Causas de fallo</translation>
    </message>
    <message>
        <source>Click a bar, or move to it with Left and Right and press Enter, to list the failures it counts</source>
        <translation>Haga clic en una barra, o vaya a ella con Izquierda y Derecha y pulse Intro, para listar los fallos que cuenta</translation>
    </message>
    <message>
        <source>Cumulative %</source>
        <translation>Acumulado %</translation>
    </message>
    <message>
        <source>Cause</source>
        <translation>Causa</translation>
    </message>
</context>
<context>
    <name>PathKind</name>
    <message>
        <source>a regular file</source>
        <translation>un archivo normal</translation>
    </message>
    <message>
        <source>a folder</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation>una tubería con nombre (FIFO)</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
</context>
<context>
    <name>PortFacts</name>
    <message>
        <source>a program</source>
        <translation>un programa</translation>
    </message>
</context>
<context>
    <name>PortsTable</name>
    <message>
        <source>Ports of the line</source>
        <translation>Puertos de la línea</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Estación</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Console</source>
        <translation>Consola</translation>
    </message>
    <message>
        <source>Show console</source>
        <translation>Mostrar consola</translation>
    </message>
    <message>
        <source>Show the console of %1 on %2</source>
        <translation>Mostrar la consola de %1 en %2</translation>
    </message>
    <message>
        <source>station offline</source>
        <translation>estación desconectada</translation>
    </message>
    <message>
        <source>idle</source>
        <translation>inactivo</translation>
    </message>
    <message>
        <source>writing %1 %</source>
        <translation>escribiendo %1 %</translation>
    </message>
</context>
<context>
    <name>RaiseListener</name>
    <message>
        <source>%1 is not a socket of this user&apos;s alone</source>
        <translation>%1 no es un socket solo de este usuario</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>This run has no record</source>
        <translation>Esta pasada no tiene registro</translation>
    </message>
    <message>
        <source>Cannot open the record %1: %2</source>
        <translation>No se puede abrir el registro %1: %2</translation>
    </message>
    <message>
        <source>The record %1 is not a file</source>
        <translation>El registro %1 no es un archivo</translation>
    </message>
    <message>
        <source>Only the first 4 MiB of the record %1 are shown</source>
        <translation>Solo se muestran los primeros 4 MiB del registro %1</translation>
    </message>
</context>
<context>
    <name>RecordView</name>
    <message>
        <source>Activate a failure to read its record here.</source>
        <translation>Active un fallo para leer aquí su registro.</translation>
    </message>
    <message>
        <source>Record of the chosen failure</source>
        <translation>Registro del fallo elegido</translation>
    </message>
    <message>
        <source>The record of this run is on the PC of station %1: %2</source>
        <translation>El registro de esta pasada está en el PC de la estación %1: %2</translation>
    </message>
</context>
<context>
    <name>ResultText</name>
    <message>
        <source>written</source>
        <translation>escrita</translation>
    </message>
    <message>
        <source>written, not verified</source>
        <translation>escrita, sin verificar</translation>
    </message>
    <message>
        <source>read protection removed</source>
        <translation>protección de lectura quitada</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fallida</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>detenida</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>cortada</translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>✓ read protection removed</source>
        <translation>✓ protección de lectura quitada</translation>
    </message>
    <message>
        <source>✗ read protection not removed</source>
        <translation>✗ protección de lectura no quitada</translation>
    </message>
    <message>
        <source>✓ written</source>
        <translation>✓ escrita</translation>
    </message>
    <message>
        <source>✗ failed</source>
        <translation>✗ fallida</translation>
    </message>
    <message numerus="yes">
        <source>%n boards written</source>
        <translation>
            <numerusform>%n placa escrita</numerusform>
            <numerusform>%n placas escritas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n not yet (run %1)</source>
        <translation>
            <numerusform>%n todavía no (ejecución %1)</numerusform>
            <numerusform>%n todavía no (ejecuciones %1)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>boards written, boards not yet</comment>
        <translation>%1, %2</translation>
    </message>
    <message numerus="yes">
        <source>%n runs, %1 failed</source>
        <translation>
            <numerusform>%n ejecución, %1 fallidas</numerusform>
            <numerusform>%n ejecuciones, %1 fallidas</numerusform>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>Escanee el código de barras de la placa</translation>
    </message>
    <message>
        <source>Serial number of the board to write</source>
        <translation>Número de serie de la placa que se va a escribir</translation>
    </message>
    <message>
        <source>Write the board with this serial number</source>
        <translation>Escribir la placa con este número de serie</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancel the write</source>
        <translation>Cancelar la escritura</translation>
    </message>
</context>
<context>
    <name>ScanField</name>
    <message>
        <source>Serial number:</source>
        <translation>Número de serie:</translation>
    </message>
    <message>
        <source>Serial number of the next board</source>
        <translation>Número de serie de la siguiente placa</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode</source>
        <translation>Escanee el código de barras de la placa</translation>
    </message>
    <message>
        <source>Serial number note</source>
        <translation>Nota sobre el número de serie</translation>
    </message>
    <message>
        <source>Refused: %1 is not a serial number of this station: %2.</source>
        <translation>Rechazado: %1 no es un número de serie de este puesto: %2.</translation>
    </message>
    <message>
        <source>Refused: %1.</source>
        <translation>Rechazado: %1.</translation>
    </message>
    <message>
        <source>Scanned: %1.</source>
        <translation>Escaneado: %1.</translation>
    </message>
    <message>
        <source>Typed: %1. Press %2 to write this board.</source>
        <translation>Tecleado: %1. Pulse «%2» para escribir esta placa.</translation>
    </message>
    <message>
        <source>Scan the board&apos;s barcode first: this station writes each board with the number it gives.</source>
        <translation>Escanee primero el código de barras de la placa: este puesto escribe cada placa con el número que indica.</translation>
    </message>
    <message>
        <source>Writing the board with serial number %1.</source>
        <translation>Escribiendo la placa con el número de serie %1.</translation>
    </message>
</context>
<context>
    <name>SerialPortDetails</name>
    <message>
        <source>Description</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Fabricante</translation>
    </message>
    <message>
        <source>USB VID:PID</source>
        <translation>USB VID:PID</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Número de serie</translation>
    </message>
    <message>
        <source>%1 — %2 at USB %3</source>
        <translation>%1 — %2 en USB %3</translation>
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
        <translation>El archivo de estación no se usa y no se envía ningún resultado a la línea: %1</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Show me the progress in a window</source>
        <translation>Mostrar progreso en una ventana</translation>
    </message>
    <message>
        <source>Quellart</source>
        <comment>the product&apos;s name, as the title of a narrow window</comment>
        <translation>Quellart</translation>
    </message>
    <message>
        <source>Quellart by Maraveth</source>
        <translation>Quellart de Maraveth</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Puerto serie</translation>
    </message>
    <message>
        <source>Firmware file</source>
        <translation>Archivo de firmware</translation>
    </message>
    <message>
        <source>%1 — new</source>
        <translation>%1 — nuevo</translation>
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
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1, %2 left</source>
        <translation>%1, quedan %2</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
</context>
<context>
    <name>ToolParams</name>
    <message>
        <source>Select Comport</source>
        <translation>Elegir puerto</translation>
    </message>
</context>
<context>
    <name>TotalsBar</name>
    <message>
        <source>Written: %1</source>
        <translation>Escritas: %1</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Fallidas: %1</translation>
    </message>
    <message>
        <source>Yield: %1 %</source>
        <translation>Rendimiento: %1 %</translation>
    </message>
    <message>
        <source>Yield: none yet</source>
        <translation>Rendimiento: aún ninguno</translation>
    </message>
    <message>
        <source>Read protection removed: %1</source>
        <translation>Protección de lectura quitada: %1</translation>
    </message>
</context>
<context>
    <name>VerdictPanel</name>
    <message>
        <source>Written and verified</source>
        <translation>Escrito y verificado</translation>
    </message>
    <message>
        <source>Written, not verified</source>
        <translation>Escrito, sin verificar</translation>
    </message>
    <message>
        <source>Write failed</source>
        <translation>Error de escritura</translation>
    </message>
    <message>
        <source>Read protection removed</source>
        <translation>Protección de lectura quitada</translation>
    </message>
    <message>
        <source>Writing</source>
        <translation>Escribiendo</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Result icon</source>
        <translation>Icono del resultado</translation>
    </message>
    <message>
        <source>Result details</source>
        <translation>Detalles del resultado</translation>
    </message>
    <message>
        <source>Command to run</source>
        <translation>Orden que ejecutar</translation>
    </message>
    <message>
        <source>Copy command</source>
        <translation>Copiar orden</translation>
    </message>
    <message>
        <source>Copy the command to the clipboard</source>
        <translation>Copiar la orden al portapapeles</translation>
    </message>
</context>
<context>
    <name>console</name>
    <message>
        <source>broker unreachable</source>
        <translation>bróker inalcanzable</translation>
    </message>
    <message>
        <source>the broker refused the station&apos;s credentials</source>
        <translation>el bróker rechazó las credenciales de la estación</translation>
    </message>
    <message>
        <source>the broker&apos;s certificate is not signed by the station&apos;s CA</source>
        <translation>el certificado del bróker no está firmado por la CA de la estación</translation>
    </message>
    <message>
        <source>the station&apos;s credentials file cannot be used</source>
        <translation>el archivo de credenciales de la estación no se puede usar</translation>
    </message>
    <message>
        <source>sending to the broker</source>
        <translation>enviando al bróker</translation>
    </message>
    <message>
        <source>connecting to the broker</source>
        <translation>conectando con el bróker</translation>
    </message>
    <message>
        <source>Sent to the line.</source>
        <translation>Enviado a la línea.</translation>
    </message>
    <message>
        <source>Not sent to the line: %1</source>
        <translation>No enviado a la línea: %1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1</source>
        <translation>Esperando para enviar a la línea: %1</translation>
    </message>
    <message>
        <source>Waiting to send to the line: %1 since %2</source>
        <translation>Esperando para enviar a la línea: %1 desde %2</translation>
    </message>
    <message>
        <source>The results waiting for the line take %1 MB of the %2 MB they may; beyond that, results are no longer kept for the line.</source>
        <translation>Los resultados que esperan a la línea ocupan %1 MB de los %2 MB permitidos; por encima, ya no se guardan resultados para la línea.</translation>
    </message>
</context>
<context>
    <name>console::RunHistoryModel</name>
    <message>
        <source>Run</source>
        <translation>Ejecución</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Ended at</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Took</source>
        <translation>Duración</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>The line view: boards written and failed, and why.</source>
        <translation>La vista de la línea: placas escritas y fallidas, y por qué.</translation>
    </message>
    <message>
        <source>Read the bench log FILE instead of this station&apos;s own.</source>
        <translation>Leer el registro del banco FILE en lugar del de esta estación.</translation>
    </message>
    <message>
        <source>No console is open for %1 on this PC.</source>
        <translation>No hay ninguna consola abierta para %1 en este PC.</translation>
    </message>
</context>
</TS>
