import { useState } from 'react';
import { Button, Dialog, Heading, Input, Label, Modal, ModalOverlay, TextField } from 'react-aria-components';
import { contarExclusao, linhaDoResultado } from './exclusao';
import { useExclusaoDeConversas, usePreviaDaExclusao } from './useConversas';

const PALAVRA = 'EXCLUIR';

/** Preview, typed confirmation, deletion of the eligible ids and the result line. */
export function ExclusaoEmMassa({ ids, aoFechar }: { ids: string[]; aoFechar: (concluiu: boolean) => void }) {
  const [digitado, setDigitado] = useState('');
  const previa = usePreviaDaExclusao(ids);
  const elegiveis = previa.data?.elegiveis ?? [];
  const bloqueados = previa.data?.bloqueados ?? [];
  const exclusao = useExclusaoDeConversas(bloqueados.length);
  const ocupado = exclusao.isPending;
  const fechar = () => !ocupado && aoFechar(exclusao.isSuccess);

  return (
    <ModalOverlay isOpen isDismissable={!ocupado} onOpenChange={(aberto) => !aberto && fechar()} className="dialogo-veu">
      <Modal className="dialogo cartao dialogo-exclusao">
        <Dialog className="dialogo-conteudo">
          <Heading slot="title" className="dialogo-titulo">
            Excluir conversas
          </Heading>
          <div className="dialogo-corpo">
            {previa.isPending ? (
              <p role="status" className="exclusao-carregando">
                <span className="girando" aria-hidden="true" /> Verificando o que pode ser excluído…
              </p>
            ) : previa.isError ? (
              <p role="alert" className="mensagem mensagem-perigo">
                {previa.error.message}
              </p>
            ) : exclusao.isSuccess ? (
              <p role="status" className="exclusao-resultado">
                {linhaDoResultado(contarExclusao(exclusao.data, bloqueados.length))}
              </p>
            ) : (
              <>
                {elegiveis.length > 0 && (
                  <section aria-labelledby="exclusao-elegiveis">
                    <h3 id="exclusao-elegiveis" className="exclusao-subtitulo">
                      {elegiveis.length === 1 ? 'Será excluída' : `Serão excluídas (${elegiveis.length})`}
                    </h3>
                    <ul className="exclusao-lista">
                      {elegiveis.map((e) => (
                        <li key={e.id}>{e.titulo ?? 'Sem nome'}</li>
                      ))}
                    </ul>
                  </section>
                )}
                {bloqueados.length > 0 && (
                  <section aria-labelledby="exclusao-bloqueados">
                    <h3 id="exclusao-bloqueados" className="exclusao-subtitulo">
                      {bloqueados.length === 1 ? 'Fica bloqueada' : `Ficam bloqueadas (${bloqueados.length})`}
                    </h3>
                    <ul className="exclusao-lista bloqueados">
                      {bloqueados.map((b) => (
                        <li key={b.id}>
                          <strong>{b.titulo ?? 'Conversa'}</strong>
                          {b.motivo && <span> — {b.motivo}</span>}
                        </li>
                      ))}
                    </ul>
                  </section>
                )}
                {elegiveis.length > 0 ? (
                  <TextField value={digitado} onChange={setDigitado} className="campo">
                    <Label>Digite {PALAVRA} para confirmar</Label>
                    <Input className="entrada" autoComplete="off" spellCheck={false} />
                  </TextField>
                ) : (
                  <p className="mensagem mensagem-aviso">Nenhuma das conversas selecionadas pode ser excluída agora.</p>
                )}
                {exclusao.isError && (
                  <p role="alert" className="mensagem mensagem-perigo">
                    {exclusao.error.message}
                  </p>
                )}
              </>
            )}
          </div>
          <div className="dialogo-rodape">
            <Button className="botao botao-secundario" onPress={fechar} isDisabled={ocupado}>
              {exclusao.isSuccess ? 'Fechar' : 'Cancelar'}
            </Button>
            {!exclusao.isSuccess && elegiveis.length > 0 && (
              <Button
                className="botao botao-perigo"
                isDisabled={digitado !== PALAVRA || ocupado}
                onPress={() => exclusao.mutate(elegiveis.map((e) => e.id))}
              >
                {ocupado ? 'Excluindo…' : 'Excluir'}
              </Button>
            )}
          </div>
        </Dialog>
      </Modal>
    </ModalOverlay>
  );
}
