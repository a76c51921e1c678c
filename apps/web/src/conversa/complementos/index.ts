// The pieces around the chat screen, each a finished component of its own.
import './complementos.css';
export { BandaDoTavix } from './BandaDoTavix';
export { useClipesNoHistorico } from './BolhaDeVoz';
export { FaixaDoAgente } from './FaixaDoAgente';
export { GravadorDeVoz } from './GravadorDeVoz';
export { FerramentasDeEnvio, useAcoesDaConversa } from './MaisAcoes';
export { TextosDoPerfil } from './TextosDoPerfil';
